/*
 * Plays a remote-configuration service from the hub's profile: a call is logged, its result is
 * worked out at once, and the hub delivers that result later through a posted callback. The steps
 * build on two flags: sign-in needs a completed initialization, and a successful fetch needs a
 * completed sign-in. Both flags change inside the completion callbacks, so wait for one step's
 * callback before starting the next.
 */
#include "sdk/remote/RemoteConfigService.h"

#include "sdk/SdkHub.h"

namespace sdk::remote {
namespace {

std::string FailureText(const StepPlan& step, const char* stock) { return step.error.empty() ? stock : step.error; }

}  // namespace

void RemoteConfigService::InitializeAsync(std::function<void(const AsyncResult&)> onDone) {
    const StepPlan& step = hub_.GetProfile().remoteConfig.initialize;
    hub_.LogCall("remoteconfig", "InitializeAsync");
    // The call is already logged, but nothing is posted: onDone never runs and initialized_ keeps
    // its value.
    if (step.outcome == Outcome::Never) return;
    const AsyncResult result = step.outcome == Outcome::Success
                                   ? AsyncResult{}
                                   : AsyncResult{false, FailureText(step, "ServicesInitializationException: the services failed to initialize")};
    // The lambda holds copies of result and onDone but a bare this, so the service has to exist
    // until the callback has run.
    hub_.PostCallback(step.delay, "remoteconfig", "InitializeAsync.Completed",
                      {{"succeeded", result.succeeded}, {"error", result.error}}, [this, result, onDone] {
                          // Set before onDone runs, so that onDone can start the sign-in itself
                          // and pass its check.
                          if (result.succeeded) initialized_ = true;
                          if (onDone) onDone(result);
                      });
}

void RemoteConfigService::SignInAnonymouslyAsync(std::function<void(const AsyncResult&)> onDone) {
    const StepPlan& step = hub_.GetProfile().remoteConfig.signIn;
    hub_.LogCall("remoteconfig", "SignInAnonymouslyAsync");
    AsyncResult result;
    double delay = step.delay;
    // Tested at the time of the call and ahead of the profile's outcome: without initialization
    // even a "never" profile gets an answer, with no delay.
    if (!initialized_) {
        result = {false, "ServicesInitializationException: the services are not initialized"};
        delay = 0;
    } else if (step.outcome == Outcome::Never) {
        return;
    } else if (step.outcome == Outcome::Failure) {
        result = {false, FailureText(step, "AuthenticationException: the anonymous sign-in failed")};
    }
    hub_.PostCallback(delay, "remoteconfig", "SignInAnonymouslyAsync.Completed",
                      {{"succeeded", result.succeeded}, {"error", result.error}}, [this, result, onDone] {
                          if (result.succeeded) signedIn_ = true;
                          if (onDone) onDone(result);
                      });
}

void RemoteConfigService::SetEnvironmentID(const std::string& environmentId) {
    hub_.LogCall("remoteconfig", "SetEnvironmentID", {{"environmentId", environmentId}});
}

void RemoteConfigService::FetchConfigs(const Json& userAttributes, const Json& appAttributes) {
    const auto& plan = hub_.GetProfile().remoteConfig;
    hub_.LogCall("remoteconfig", "FetchConfigs", {{"userAttributes", userAttributes}, {"appAttributes", appAttributes}});
    if (plan.fetch.outcome == Outcome::Never) return;
    // signedIn_ is read now, not at completion. A fetch started while the sign-in is still pending
    // fails, even if the sign-in completes during the fetch's delay.
    const bool ok = plan.fetch.outcome == Outcome::Success && signedIn_;
    ConfigResponse response;
    response.requestStatus = ok ? ConfigRequestStatus::Success : ConfigRequestStatus::Failed;
    response.requestOrigin = ok ? ConfigOrigin::Remote : ConfigOrigin::Default;
    response.body = ok ? plan.values.dump() : "{}";
    Json args = {{"status", ok ? "Success" : "Failed"}};
    // A missing sign-in is given as the reason even when the profile plans a failure too.
    if (!ok) args["reason"] = signedIn_ ? FailureText(plan.fetch, "the fetch failed") : "no player is signed in";
    // A failed fetch keeps whatever an earlier fetch brought.
    hub_.PostCallback(plan.fetch.delay, "remoteconfig", "FetchCompleted", std::move(args),
                      [this, response, ok, values = plan.values] {
                          // values was copied at the call, so it matches response.body. It is
                          // stored before the event fires, so handlers already read the new values
                          // from AppConfig().
                          if (ok) appConfig_ = RuntimeConfig(values);
                          FetchCompleted.Invoke(response);
                      });
}

}  // namespace sdk::remote
