// One strip of the picture movie: its pictures wait outside the screen, alternately left and right,
// and fly in together; the strip reports when they have arrived. Pictures are added by copying the
// first when a strip needs more than the row has.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/config/TheatreCfg.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/texture/Texture.h"
#include "engine/ui/RawImage.h"
#include "framework/ui/BaseItem.h"

class MovieItem : public BaseItem {
public:
    static constexpr const char* SEQ_ID = "movie_item_";
    static constexpr float kFlyTime = 0.3f;

    // Fills the strip with the pictures of `movieList` (highest CGLayer first), places it at `pos`
    // and starts the fly-in after `delayTime`; `callBack` runs when the pictures have arrived.
    void SetData(const std::vector<TheatreCfg>& movieList, glm::vec2 pos, float delayTime, engine::Action callBack);
    // Stops the strip's fly-in where it is.
    void OnKillTween();
    // Gives back the textures of the current strip and clears every picture.
    void UnloadAssets();

    std::string SequenceId() const;
    const std::vector<engine::Ref<engine::RawImage>>& Images() const { return mImgs; }
    size_t LoadedTextureCount() const { return mTextureList.size(); }

protected:
    void OnInit(const ObjectArray& parameters) override;
    void OnDestroy() override;

private:
    engine::RawImage* ImageAt(size_t index);
    void LoadPicture(engine::RawImage& image, const std::string& res);

    std::vector<engine::Ref<engine::RawImage>> mImgs;
    int64_t mUUID = 0;
    std::vector<std::shared_ptr<engine::Texture>> mTextureList;
};
