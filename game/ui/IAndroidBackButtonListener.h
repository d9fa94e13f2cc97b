#pragma once

// What wants the back key before the fixed chain; higher priorities are served first.
class IAndroidBackButtonListener {
  public:
    virtual ~IAndroidBackButtonListener() = default;
    virtual int Priority() const = 0;
    virtual void OnBackButtonPressed() = 0;
    // Through these rather than BackAndroid itself, so that listeners work in scenes without it.
    virtual void SubscribeBackButton();
    virtual void UnsubscribeBackButton();
};
