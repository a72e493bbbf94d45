// Plain types of the first test ad network: banner sizes, load and show errors, rewards, impression values,
// the initialisation status, and the ad request with its keywords and extras.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/types.h"

namespace pkg {

// A banner size in reference pixels (those of a 720-pixel-high screen); width 0 spans the screen.
struct AdSize {
    float width = 320, height = 50;
    bool operator==(const AdSize&) const = default;
    static AdSize Banner() { return {320, 50}; }
    static AdSize SmartBanner() { return {0, 50}; }  // full width, 50 high
    static AdSize MediumRectangle() { return {300, 250}; }
    engine::Vector2 size() const { return {width, height}; }
};

// Why a load or a show failed.
struct PluvoAdError {
    int code = 0;  // 3 no fill, 1 invalid request, 4 already showing / not ready
    std::string message;
};

// What a rewarded ad grants.
struct PluvoReward {
    std::string type;
    double amount = 0;
};

// The value of one impression (the "paid" notification); the test network pays nothing.
struct PluvoAdValue {
    std::string currencyCode = "USD";
    long long valueMicros = 0;
};

// The result of initialisation, handed to its completion handler.
struct PluvoInitializationStatus {
    bool ready = true;
};

// An ad request: keywords and extra key-value pairs, built with the Builder.
class PluvoAdRequest {
public:
    class Builder;
    friend class Builder;

    const std::vector<std::string>& keywords() const { return keywords_; }
    const std::vector<std::pair<std::string, std::string>>& extras() const { return extras_; }
    bool HasKeyword(const std::string& keyword) const {
        for (auto& k : keywords_)
            if (k == keyword) return true;
        return false;
    }
    bool HasExtra(const std::string& key) const {
        for (auto& [k, v] : extras_)
            if (k == key) return true;
        return false;
    }
    // The extra's value, "" when absent.
    std::string Extra(const std::string& key) const {
        for (auto& [k, v] : extras_)
            if (k == key) return v;
        return {};
    }

private:
    std::vector<std::string> keywords_;
    std::vector<std::pair<std::string, std::string>> extras_;  // in the order added, keys unique
};

class PluvoAdRequest::Builder {
public:
    Builder& AddKeyword(const std::string& keyword) {
        request_.keywords_.push_back(keyword);
        return *this;
    }
    Builder& AddExtra(const std::string& key, const std::string& value) {
        for (auto& [k, v] : request_.extras_)
            if (k == key) return v = value, *this;
        request_.extras_.emplace_back(key, value);
        return *this;
    }
    PluvoAdRequest Build() const { return request_; }

private:
    PluvoAdRequest request_;
};

}  // namespace pkg
