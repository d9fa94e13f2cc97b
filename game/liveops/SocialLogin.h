#pragma once

// What follows the start of a sign-in, whatever its result: the player's identifiers go to analytics once
// per launch.
class SocialLogin {
  public:
    static void OnSocialLoginUpdated();
    static void ResetForTests() { _sentUserIdsOnce = false; }

  private:
    static inline bool _sentUserIdsOnce = false;
};
