// The red-dot manager: building the tree, binding badges and the per-frame recompute.
#include "guide/RedDotManager.h"

#include "framework/app/App.h"
#include "framework/util/GameUtils.h"
#include "guide/RedDotAchievement.h"
#include "guide/RedDotDriveManager.h"
#include "guide/RedDotOutsideSchool.h"
#include "guide/RedDotPassed.h"
#include "guide/RedDotProfitx2.h"

// Owns the hint nodes in an ordered map and links them into a tree through raw pointers.
// ReInitRedDot has to run first: until then every code lacks a node, and binding or writing it
// does nothing. From then on the application object calls Update once a frame; the checkers write
// local values through SetValue, and the nodes then carry them upwards and switch the bound
// badges. Every access by code goes through FindNode, where a missing node comes back as null.
RedDotManager::RedDotManager() {
    if (App* app = App::Instance()) app->RegisterUpdate(UpdateCallback::Bind<&RedDotManager::Update>(this, engine::Owner::None()));
}

RedDotManager::~RedDotManager() {
    // The application object may already be gone at shutdown, hence the test. The callback is
    // built from the same method and object as in the constructor, so that it names the same
    // registration.
    if (App::HasInstance()) App::Instance()->UnRegisterUpdate(UpdateCallback::Bind<&RedDotManager::Update>(this, engine::Owner::None()));
}

void RedDotManager::ReInitRedDot() {
    mRedDotMap.clear();
    mChekerList.clear();
    for (ERedDotType type : kRedDotTypes) {
        auto node = std::make_unique<RedDotNode>(type);
        const ERedDotType parent = RedDotParentOf(type);
        // A parent has to stand before its children in kRedDotTypes. A node whose parent is not in
        // the map yet stays a root, and its value would not reach that parent.
        if (parent != ERedDotType::NONE) {
            if (RedDotNode* parentNode = FindNode(parent)) parentNode->AddChild(node.get());
        }
        mRedDotMap.try_emplace(type, std::move(node));
    }
    mChekerList.push_back(std::make_unique<RedDotDriveManager>());
    mChekerList.push_back(std::make_unique<RedDotOutsideSchool>());
    mChekerList.push_back(std::make_unique<RedDotPassed>());
    mChekerList.push_back(std::make_unique<RedDotProfitx2>());
    mChekerList.push_back(std::make_unique<RedDotAchievement>());
    for (const auto& checker : mChekerList) checker->Init();
}

void RedDotManager::BindRedDot(ERedDotType type, engine::SceneObject* obj) {
    if (RedDotNode* node = FindNode(type)) node->BindRedDot(obj, true);
}

void RedDotManager::BindRedDot(ERedDotType type, engine::Transform* root, std::string_view path) {
    if (engine::SceneObject* badge = root ? GameUtils::GetSceneObjectByName(path, root) : nullptr) BindRedDot(type, badge);
}

void RedDotManager::UnBindRedDot(ERedDotType type, engine::SceneObject* obj) {
    if (RedDotNode* node = FindNode(type)) node->BindRedDot(obj, false);
}

void RedDotManager::SetValue(ERedDotType type, bool active) {
    if (RedDotNode* node = FindNode(type)) node->SetValue(active);
}

// Each leaf walks up to its root after it wrote itself, so all values are current at the end.
void RedDotManager::Update() {
    for (const auto& checker : mChekerList) checker->Check();
    for (const auto& [type, node] : mRedDotMap) node->OnUpdate();
}

const RedDotNode* RedDotManager::GetNode(ERedDotType type) const {
    return FindNode(type);
}

bool RedDotManager::IsLit(ERedDotType type) const {
    const RedDotNode* node = FindNode(type);
    return node && node->NodeValue();
}

RedDotNode* RedDotManager::FindNode(ERedDotType type) const {
    // Get yields a pointer to the stored unique_ptr, so ownership stays with the map; the raw
    // pointer returned is good until the next ReInitRedDot.
    const std::unique_ptr<RedDotNode>* node = mRedDotMap.Get(type);
    return node ? node->get() : nullptr;
}
