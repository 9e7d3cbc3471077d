// A strip of the picture movie: its pictures, their textures and their fly-in.
#include "screens/main/MovieItem.h"

#include <algorithm>

#include "engine/resources/Instantiate.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "framework/log/LogUtil.h"
#include "framework/scene/ResourceManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/input/TweenExtend.h"

// Fills one strip with pictures and flies them in as a single tween sequence. OnInit collects the
// images named 1, 2, 3 and so on up to the first missing number. SetData kills the running
// sequence, sorts the rows, loads a texture for each picture and joins the flights. The instance
// id stored in OnInit becomes part of the sequence id, which is how OnKillTween finds the strip's
// own flight, and mTextureList remembers what UnloadAssets has to give back.
void MovieItem::OnInit(const ObjectArray&) {
    mUUID = GetInstanceID();
    for (int32_t n = 1;; ++n) {
        auto* image = GetComponentByName<engine::RawImage>(std::to_string(n));
        if (image == nullptr) break;
        mImgs.emplace_back(image);
    }
}

void MovieItem::OnDestroy() {
    OnKillTween();
    UnloadAssets();
    BaseItem::OnDestroy();
}

std::string MovieItem::SequenceId() const { return SEQ_ID + std::to_string(mUUID); }

void MovieItem::SetData(const std::vector<TheatreCfg>& movieList, glm::vec2 pos, float delayTime,
                        engine::Action callBack) {
    Init({});
    OnKillTween();
    engine::Sequence seq = engine::Tweens::NewSequence();
    seq.SetId(SequenceId());
    CachedRect()->SetAnchoredPosition(pos);
    if (delayTime > 0.0f) seq.PrependInterval(delayTime);

    std::vector<TheatreCfg> rows = movieList;
    // The stable sort keeps the caller's order within a layer: layers 1, 3, 3 become 3, 3, 1 with
    // the two 3s unswapped.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TheatreCfg& a, const TheatreCfg& b) { return a.CGLayer > b.CGLayer; });
    const float screenWidth = UIManager::Instance().SCREEN_SIZE().x;
    const float width = CachedRect()->rect().width;
    // The larger count covers both cases: two rows on four images hide the last two, four rows on
    // two images add two copies.
    const size_t count = std::max(rows.size(), mImgs.size());
    for (size_t i = 0; i < count; ++i) {
        engine::RawImage* image = ImageAt(i);
        if (image == nullptr) break;
        if (i >= rows.size()) {
            image->sceneObject()->SetActive(false);
            continue;
        }
        image->sceneObject()->SetActive(true);
        LoadPicture(*image, rows[i].CGRes);
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        engine::RectTransform* rt = image->rectTransform();
        // Even pictures wait left, odd ones right: a screen of 1000 and a strip of 400 give -700
        // and 700.
        rt->SetAnchoredPosition({side * (screenWidth + width) / 2.0f, 0.0f});
        engine::Tween fly = TweenExtend::DOAnchorPosEx(rt, {0.0f, 0.0f}, kFlyTime).SetEase(engine::Ease::OutBack);
        // The first flight is appended and the others join it, so they all start together after
        // the delay.
        if (i == 0)
            seq.Append(fly);
        else
            seq.Join(fly);
    }
    seq.AppendCallback(this, [callBack] { callBack.InvokeIfAlive(); });
    Show({});
}

// Picture `index`, or a copy of the first placed under the row when the row has fewer.
engine::RawImage* MovieItem::ImageAt(size_t index) {
    if (index < mImgs.size()) return mImgs[index].Get();
    if (mImgs.empty() || mImgs.front().Get() == nullptr) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(mImgs.front()->sceneObject(), sceneObject());
    // Continues the numbering OnInit looks up: after three pictures the copy is named 4.
    copy->SetName(std::to_string(mImgs.size() + 1));
    auto* image = copy->GetComponent<engine::RawImage>();
    mImgs.emplace_back(image);
    return image;
}

void MovieItem::LoadPicture(engine::RawImage& image, const std::string& res) {
    const std::string path = engine::Format("Textures/Movie/{0}", res);
    std::shared_ptr<engine::Texture> texture = ResourceManager::Instance().LoadAsset<engine::Texture>(path);
    if (texture == nullptr) LogUtil::LogError("加载出来图片为空 path:{0}", path);
    image.SetTexture(texture);
    // A failed load still clears the old picture, but leaves no entry to unload.
    if (texture) mTextureList.push_back(texture);
    if (image.texture() == nullptr) LogUtil::LogError("图片为空");
}

void MovieItem::OnKillTween() { engine::Tweens::Kill(SequenceId()); }

void MovieItem::UnloadAssets() {
    for (const auto& texture : mTextureList) ResourceManager::Instance().UnloadAssets(texture.get());
    for (const auto& ref : mImgs)
        if (engine::RawImage* image = ref.Get()) image->SetTexture(nullptr);
    // The list's shared pointers go last, after the pictures have let go of their textures.
    mTextureList.clear();
}
