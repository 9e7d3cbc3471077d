// Fuzzes one host message delivered into the started game. The input is "object\nmethod\ntext": the
// host's listener object is "App", its methods are "OnRewardAd", "OnExtendFunc" and the like. A rewarded
// and a forced advertisement are pending, so an answer has something to settle.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "GameSetUp.h"
#include "engine/core/SceneObject.h"
#include "engine/host/Activity.h"
#include "engine/host/HostMessages.h"
#include "framework/app/App.h"

using namespace fuzzsupport;

namespace {

// A host that lets the start-up through at once (as a real host's first answer would) and drops the rest.
class AnsweringHost : public engine::Activity {
public:
    void Call(std::string_view method, const std::string& argument) override {
        if (method == "request" && argument.find("\"type\":0") != std::string::npos) {
            engine::HostMessages::SendMessage("App", "OnInitSuccess", "");
        }
    }
    std::string CallString(std::string_view, int32_t) override { return {}; }
};

// Owner of the advertisement callbacks; what they do matters less than that they can run.
struct AdCallbacks {
    int calls = 0;
    void Called() { ++calls; }
    engine::Action Bound() { return engine::Action::Bind<&AdCallbacks::Called>(this, engine::Owner::None()); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string object(TakeLine(rest));
    const std::string method(TakeLine(rest));

    AdCallbacks callbacks;  // outlives the game that holds its callbacks
    GameSetUp game(GameSetUp::Tables::Keep);
    engine::HostBridge::Attach(std::make_shared<AnsweringHost>());
    App* app = engine::SceneObject::Create("App")->AddComponent<App>();
    game.Step(3);
    Require(app->Stage() == App::StartupStage::GameBuilt, "the game did not start");

    SDKManager::Instance().ShowRewardAd(callbacks.Bound(), callbacks.Bound(), ERewardAdType::COMMON);
    SDKManager::Instance().ShowForceAd(0, callbacks.Bound());
    engine::HostMessages::SendMessage(object, method, std::string(rest));
    game.Step(3);
    return 0;
}
