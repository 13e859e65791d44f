// AdjustConfig: the configuration the attribution SDK's stand-in starts with.
//
// Built from the app token, the environment and whether the log level may be suppressed; the log level
// and sending in the background are set afterwards. The token stays inside: only whether one was given
// and its length can be read, so it can not reach a log, a trace or a file by way of the configuration.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class AdjustEnvironment { Sandbox, Production };

enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

// "sandbox", "production".
std::string_view AdjustEnvironmentName(AdjustEnvironment environment);
// "verbose", "debug", "info", "warn", "error", "assert", "suppress".
std::string_view AdjustLogLevelName(AdjustLogLevel level);

class AdjustConfig {
public:
    AdjustConfig(std::string appToken, AdjustEnvironment environment, bool allowSuppressLogLevel);

    void SetLogLevel(AdjustLogLevel level) { logLevel_ = level; }
    void SetSendInBackground(bool enabled) { sendInBackground_ = enabled; }

    AdjustEnvironment Environment() const { return environment_; }
    bool AllowSuppressLogLevel() const { return allowSuppressLogLevel_; }
    // None until set: the SDK then keeps its own default.
    std::optional<AdjustLogLevel> LogLevel() const { return logLevel_; }
    bool SendInBackground() const { return sendInBackground_; }
    bool HasAppToken() const { return !appToken_.empty(); }
    std::size_t AppTokenLength() const { return appToken_.size(); }

private:
    std::string appToken_;
    AdjustEnvironment environment_;
    bool allowSuppressLogLevel_;
    std::optional<AdjustLogLevel> logLevel_;
    bool sendInBackground_ = false;
};

} // namespace platform
