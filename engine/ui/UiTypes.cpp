// The interface module's component types.
#include "engine/ui/UiTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/BezierSpline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LoopGridView.h"
#include "engine/ui/LoopItem.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SplineWalker.h"
#include "engine/ui/Text.h"

namespace engine {

// Ties each interface component class to the name it is registered under, by a plain run of calls
// to ComponentRegistry. The template argument gives the class and the string gives its name, and
// here the two match throughout. No call uses the result of another. A new component needs both
// its header above and a call here.
void RegisterUiTypes() {
    // The string is separate from the C++ name, so renaming a class does not change it, while
    // changing the string affects whatever refers to the component by that name.
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<Shadow>("Shadow");
    ComponentRegistry::Register<Outline>("Outline");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<LoopListView>("LoopListView");
    ComponentRegistry::Register<LoopGridView>("LoopGridView");
    ComponentRegistry::Register<LoopItem>("LoopItem");
    ComponentRegistry::Register<BezierSpline>("BezierSpline");
    // Its "spline" field refers to a BezierSpline, so a template that gives a walker its path
    // relies on both registrations.
    ComponentRegistry::Register<SplineWalker>("SplineWalker");
}

}  // namespace engine
