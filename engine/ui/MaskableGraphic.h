// A graphic that rectangle masks above it can clip (images, raw images, texts).
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class MaskableGraphic : public Graphic {
public:
    bool maskable() const { return maskable_; }
    void SetMaskable(bool on) { maskable_ = on; }

    // The intersection of the enabled rectangle masks on this object and above it (up to its sorting
    // root canvas), in the space of that canvas's rectangle. False when nothing clips it. An empty
    // intersection is a clip rectangle of zero size: nothing is drawn.
    bool GetClipRect(Rect& clip) const;

    friend struct ::engine::FieldAccess;
    static constexpr auto EngineFieldList() {
        return std::tuple_cat(FieldsOf<Graphic>(), std::tuple{
                   Field("maskable", &MaskableGraphic::maskable_)});
    }

private:
    bool maskable_ = true;
};

}  // namespace engine
