/*
 * Gives tests an analytics logger whose calls can be checked afterwards as plain text. Each
 * override turns its arguments into one line and hands it to Note, which appends it to a list the
 * test owns. Several loggers can share one list, and their labels then show who was called and in
 * what order. Overrides that take a parameter map store it in lastParameters before Note runs, so
 * the onCall hook and a failing call both find it set.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/analytics/IAnalyticsLogger.h"

// A logger that writes each call it gets into a shared list ("label:Call name"), and can be told to fail.
class RecordingLogger : public Zendrel::Analytics::IAnalyticsLogger {
  public:
    RecordingLogger(std::vector<std::string>* calls, std::string label)
        : _calls(calls), _label(std::move(label)) {}

    void LogEvent(const std::string& name) override { Note("LogEvent " + name); }
    void LogEvent(const std::string& name, const Zendrel::Analytics::ParameterMap& parameters) override {
        lastParameters = parameters;
        // A null map is written as " none" and an empty one as " +0", so a test can tell them
        // apart.
        Note("LogEvent " + name + (parameters ? " +" + std::to_string(parameters->size()) : " none"));
    }
    void LogInAppPurchase(const services::StoreProduct& product,
                          const Zendrel::Analytics::ParameterMap& parameters, bool) override {
        lastParameters = parameters;
        Note("LogInAppPurchase " + product.id);
    }
    void LogSpendVirtualCurrency(const std::string& currencyName, double, const std::string&,
                                 const std::string&,
                                 const std::optional<Zendrel::Analytics::CurrencyBalance>&,
                                 const Zendrel::Analytics::ParameterMap& parameters) override {
        lastParameters = parameters;
        Note("LogSpendVirtualCurrency " + currencyName);
    }
    void LogAdImpression(const Zendrel::Analytics::AdImpressionData&,
                         const Zendrel::Analytics::ParameterMap& parameters) override {
        lastParameters = parameters;
        Note("LogAdImpression");
    }
    void SetUserId(const std::optional<std::string>& userId) override {
        Note("SetUserId " + userId.value_or("-"));
    }
    void SetUserProperty(const std::string& name, const std::optional<std::string>& value) override {
        Note("SetUserProperty " + name + "=" + value.value_or("-"));
    }

    bool fail = false;
    std::function<void()> onCall;
    Zendrel::Analytics::ParameterMap lastParameters;

  private:
    // The line is stored before the hook and the throw, so a call that fails still shows up in the
    // list.
    void Note(const std::string& call) {
        _calls->push_back(_label + ":" + call);
        if (onCall) onCall();
        if (fail) throw std::runtime_error(_label + " failed");
    }
    // Not owned: the list must outlive the logger.
    std::vector<std::string>* _calls;
    std::string _label;
};
