// The game's component types by template name. One line per type; keep them grouped by folder.
#include "framework/app/GameComponents.h"

#include "engine/core/Layers.h"
#include "engine/core/SortingLayers.h"
#include "engine/resources/ComponentRegistry.h"
#include "framework/app/App.h"
#include "framework/app/PointShow.h"
#include "framework/app/TestScreen.h"
#include "framework/core/TaskManager.h"
#include "framework/scene/GOPBehaviour.h"
#include "framework/scene/ParticlePoolService.h"
#include "framework/scene/PoolLease.h"
#include "framework/scene/SequenceFrame.h"
#include "framework/scene/sorting_control.h"
#include "framework/ui/Atlas.h"
#include "framework/ui/AtlasImage.h"
#include "framework/ui/AtlasManager.h"
#include "framework/ui/AtlasRenderer.h"
#include "framework/ui/FigureSprites.h"
#include "framework/ui/PolygonImage.h"
#include "framework/ui/TurningPageVertical.h"
#include "framework/ui/UIGradient.h"
#include "framework/ui/UIOrthoCamera.h"
#include "framework/ui/input/AdIcon.h"
#include "framework/ui/input/ClickEventTriggerListener.h"
#include "framework/ui/input/ColliderAssist.h"
#include "framework/ui/input/ColliderRaycastListener.h"
#include "framework/ui/input/EventTriggerListener.h"
#include "framework/ui/input/TweenManager.h"
#include "guide/AchAtlasItem.h"
#include "guide/AchTaskItem.h"
#include "guide/AchTitleItem.h"
#include "guide/AchievementPageItem.h"
#include "guide/GuideClickReceiver.h"
#include "guide/GuideHighlightMask.h"
#include "guide/UIAchievement.h"
#include "guide/UIDialog.h"
#include "guide/UIGuide.h"
#include "guide/UIGuideTask.h"
#include "screens/exam/ExamResultItem.h"
#include "screens/exam/FingerItem.h"
#include "screens/exam/OutsideStudent.h"
#include "screens/exam/QAAnswerItem.h"
#include "screens/exam/QAKeyBoardItem.h"
#include "screens/exam/SignInItem.h"
#include "screens/exam/TurntableItem.h"
#include "screens/exam/UIClearExamCD.h"
#include "screens/exam/UIDriveSchoolRank.h"
#include "screens/exam/UIExam.h"
#include "screens/exam/UIGameAvoidObstacles.h"
#include "screens/exam/UIGameNotice.h"
#include "screens/exam/UIOutsideSchool.h"
#include "screens/exam/UIQAndA.h"
#include "screens/exam/UISignIn.h"
#include "screens/exam/UITurntable.h"
#include "screens/exam/UIWoodenMan.h"
#include "screens/exam/WoodenManItem.h"
#include "screens/exam/WoodenRay.h"
#include "screens/main/AssistClickItem.h"
#include "screens/main/CarSubjectItem.h"
#include "screens/main/InteractiveItem.h"
#include "screens/main/MovieItem.h"
#include "screens/main/PickUpBoundsItem.h"
#include "screens/main/TeacherStateItem.h"
#include "screens/main/UIAssetsBounds.h"
#include "screens/main/UIDropPie.h"
#include "screens/main/UIFullBoost.h"
#include "screens/main/UIGetIncome.h"
#include "screens/main/UILoading.h"
#include "screens/main/UIMain.h"
#include "screens/main/UIMovie.h"
#include "screens/main/UINoticeUnlock.h"
#include "screens/main/UIProfitx2.h"
#include "screens/main/UIRewardBounds.h"
#include "screens/main/UISetting.h"
#include "screens/main/UIStartCG.h"
#include "screens/main/UIStartUp.h"
#include "screens/main/UIToast.h"
#include "screens/main/UITopNotice.h"
#include "screens/main/WidgetCurrency.h"
#include "screens/manage/CarPageItem.h"
#include "screens/manage/CarUIItem.h"
#include "screens/manage/DeliveryItem.h"
#include "screens/manage/OrnamentItem.h"
#include "screens/manage/OrnamentListItem.h"
#include "screens/manage/OrnamentPageItem.h"
#include "screens/manage/OrnamentSuitItem.h"
#include "screens/manage/PropItem.h"
#include "screens/manage/StaffPageItem.h"
#include "screens/manage/StaffUIItem.h"
#include "screens/manage/UIBatchUse.h"
#include "screens/manage/UICheat.h"
#include "screens/manage/UIDelivery.h"
#include "screens/manage/UIDriveManager.h"
#include "screens/manage/UIItemMsg.h"
#include "screens/manage/UIPropInfo.h"
#include "screens/manage/UIStaffMsg.h"
// screens/manage: store level-up, collection book, accident theatre, student pop-ups
#include "screens/manage/BookcaseStudentItem.h"
#include "screens/manage/BookcaseTheatretItem.h"
#include "screens/manage/StudentPageItem.h"
#include "screens/manage/TheatrePageItem.h"
#include "screens/manage/UIBookcase.h"
#include "screens/manage/UIStoreLevelUp.h"
#include "screens/manage/UIStudentInfo.h"
#include "screens/manage/UIStudentRetain.h"
#include "screens/manage/UITheatre.h"
#include "simulation/cars/Car.h"
#include "simulation/cars/CarClickItem.h"
#include "simulation/staff/Staff.h"
#include "simulation/staff/Teacher.h"
#include "simulation/students/Student.h"
#include "simulation/world/DropPoint.h"
#include "simulation/world/Map.h"
#include "simulation/world/WorldText.h"
// visitors: the marmot, the repairman, the stranger and his offer
#include "screens/exam/UIBlackMan.h"
#include "simulation/guest/GuestBlackMan.h"
#include "simulation/staff/Marmot.h"
#include "simulation/staff/Repairman.h"

namespace {
// The school's layer, whose name is also the sorting layer of its figures, drawn over "background".
constexpr int kSceneLayer = 8;
// The tutorial's layer for the targets it lifts.
constexpr int k2DUILayer = 9;
// The model viewers' layer: only their own cameras draw it.
constexpr int kExhibitionLayer = 10;

// Sets up the layers and sorting bands that exist apart from the tutorial; the tutorial's own pair
// is added later, in RegisterGameComponents. Each name is looked up first and registered only when
// the lookup gives a negative number, so a name that is already known is left as it is and running
// this again adds nothing.
void RegisterGameLayers() {
    // The fixed number counts only when the name is new. If "Scene" were already known as layer 5,
    // the lookup would give 5, the call would be skipped and kSceneLayer's 8 would go unused. Code
    // that needs the layer should therefore ask for it by name instead of assuming 8.
    if (engine::Layers::NameToLayer("Scene") < 0) engine::Layers::Register(kSceneLayer, "Scene");
    // Takes number 10 and leaves 9 free for the tutorial's layer, which is registered further down
    // in RegisterGameComponents. The three numbers must stay different, since each layer is
    // registered under its own.
    if (engine::Layers::NameToLayer("Exhibition") < 0) engine::Layers::Register(kExhibitionLayer, "Exhibition");
    // Sorting bands are registered by name alone, without a number, so the order of this list is
    // the only order given to them. "background" has to stay before "Scene" for the figures to be
    // drawn over it. Layers and sorting bands are looked up separately, which is why "Scene" is
    // registered once as each.
    for (const char* band : {"background", "Scene"})
        if (engine::SortingLayers::NameToId(band) < 0) engine::SortingLayers::Register(band);
}
}  // namespace

// Ties each C++ component type to the string that templates and scene files use for it. A new
// component needs its header in the include list and one line in the group it belongs to. The
// string is data shared with those files, so renaming a class must leave the string alone unless
// the files are changed as well. No string is used twice here, and a new one should keep it so.
void RegisterGameComponents() {
    // Runs before the first type is registered, so the layers and the two lower sorting bands are
    // in place for all that follows. It must also stay ahead of the "2DUI" band below, which has
    // to come after "background" and "Scene".
    RegisterGameLayers();
    using engine::ComponentRegistry;
    // framework/app, framework/core
    ComponentRegistry::Register<App>("App");
    ComponentRegistry::Register<TaskManager>("TaskManager");
    ComponentRegistry::Register<TestScreen>("TestScreen");
    // Registered although it has no behaviour at run time: a scene file that carries the marker
    // still names the type and holds its four fields, so the type has to be known when the scene
    // is read.
    ComponentRegistry::Register<PointShow>("PointShow");
    // framework/scene
    ComponentRegistry::Register<GOPBehaviour>("GOPBehaviour");
    ComponentRegistry::Register<ParticlePoolService>("ParticlePoolService");
    // The include list has no header named after this type; it comes in through another include,
    // so a search for the file by type name finds nothing here.
    ComponentRegistry::Register<PoolLeaseMark>("PoolLeaseMark");
    ComponentRegistry::Register<SequenceFrame>("SequenceFrame");
    // The lower-case spelling belongs to the name that templates carry. Bringing the string into
    // line with the other names would cut off the templates that use it.
    ComponentRegistry::Register<sorting_control>("sorting_control");
    // framework/ui (and the atlas asset type, loaded from "Atlas/")
    Atlas::RegisterLoader();
    // The atlas loader is registered just above, so the atlas asset type is known before the
    // component types of this group are added. Keep that call first when adding to the group.
    ComponentRegistry::Register<AtlasManager>("AtlasManager");
    ComponentRegistry::Register<AtlasImage>("AtlasImage");
    ComponentRegistry::Register<AtlasRenderer>("AtlasRenderer");
    // An ordinary set-up call among the registrations, like Atlas::RegisterLoader above: it gives
    // no component name, so there is no string here for a template to use. It stays below the
    // loader because the figures' pictures come from those atlases.
    InstallFigureSprites();  // skeletal figures find their pictures in the same atlases
    ComponentRegistry::Register<UIGradient>("UIGradient");
    ComponentRegistry::Register<PolygonImage>("PolygonImage");
    ComponentRegistry::Register<TurningPageVertical>("TurningPageVertical");
    ComponentRegistry::Register<UIOrthoCamera>("UIOrthoCamera");
    // framework/ui/input
    ComponentRegistry::Register<AdIcon>("AdIcon");
    ComponentRegistry::Register<ClickEventTriggerListener>("ClickEventTriggerListener");
    ComponentRegistry::Register<ColliderAssist>("ColliderAssist");
    ComponentRegistry::Register<ColliderRaycastListener>("ColliderRaycastListener");
    ComponentRegistry::Register<EventTriggerListener>("EventTriggerListener");
    // The one type here written with a namespace. The string leaves the namespace out, so
    // templates say just "TweenManager", and a type of the same name from another namespace would
    // need a different string.
    ComponentRegistry::Register<PEngine::TweenManager>("TweenManager");
    // screens/main: the rows of the scene-anchored pop-ups
    ComponentRegistry::Register<AssistClickItem>("AssistClickItem");
    // These rows are registered apart from the larger screens/main groups further down. Look
    // through all the screens/main groups before adding a type from that folder, so that it isn't
    // registered a second time.
    ComponentRegistry::Register<CarSubjectItem>("CarSubjectItem");
    ComponentRegistry::Register<InteractiveItem>("InteractiveItem");
    // simulation
    ComponentRegistry::Register<Map>("Map");
    ComponentRegistry::Register<DropPoint>("DropPoint");
    ComponentRegistry::Register<WorldText>("WorldText");
    ComponentRegistry::Register<Car>("Car");
    ComponentRegistry::Register<CarClickItem>("CarClickItem");
    ComponentRegistry::Register<Student>("Student");
    ComponentRegistry::Register<Staff>("Staff");
    // A line covers just the type between its angle brackets. Teacher therefore needs its own line
    // beside Staff, and a template that names "Teacher" gets that type and not the more general
    // one.
    ComponentRegistry::Register<Teacher>("Teacher");

    ComponentRegistry::Register<UIMain>("UIMain");
    // screens/main: start-up
    ComponentRegistry::Register<UIStartUp>("UIStartUp");
    ComponentRegistry::Register<UILoading>("UILoading");
    ComponentRegistry::Register<UIStartCG>("UIStartCG");
    ComponentRegistry::Register<UIMovie>("UIMovie");
    ComponentRegistry::Register<MovieItem>("MovieItem");
    // screens/main: toasts, banners, the currency widget and the flying rewards
    ComponentRegistry::Register<UIToast>("UIToast");
    ComponentRegistry::Register<UITopNotice>("UITopNotice");
    ComponentRegistry::Register<UINoticeUnlock>("UINoticeUnlock");
    ComponentRegistry::Register<UISetting>("UISetting");
    ComponentRegistry::Register<WidgetCurrency>("WidgetCurrency");
    ComponentRegistry::Register<UIAssetsBounds>("UIAssetsBounds");
    ComponentRegistry::Register<PickUpBoundsItem>("PickUpBoundsItem");
    // screens: the reward list dialog and the shared reward cell
    ComponentRegistry::Register<UIRewardBounds>("UIRewardBounds");
    // Its header lies under screens/manage, but the cell is shared, so it is registered here
    // beside the reward list. The screens/manage groups below leave it out on purpose; don't add
    // it there again.
    ComponentRegistry::Register<PropItem>("PropItem");
    // guide: the tutorial's overlay, its highlight mask and the guide's click receiver; the overlay
    // lifts its targets onto the layer and sorting band "2DUI", drawn above every other band
    if (engine::Layers::NameToLayer(UIGuide::UI_LAYER_NAME) < 0) engine::Layers::Register(k2DUILayer, UIGuide::UI_LAYER_NAME);
    // The band has its own check because layers and sorting bands are separate lists: a layer
    // "2DUI" that already exists says nothing about the band. Both lines take the name from
    // UIGuide::UI_LAYER_NAME, so a change of that constant moves the two together. This runs after
    // RegisterGameLayers, which puts the band behind "background" and "Scene" in the order of
    // registration and so on top when drawn.
    if (engine::SortingLayers::NameToId(UIGuide::UI_LAYER_NAME) < 0) engine::SortingLayers::Register(UIGuide::UI_LAYER_NAME);
    ComponentRegistry::Register<GuideClickReceiver>("GuideClickReceiver");
    ComponentRegistry::Register<GuideHighlightMask>("GuideHighlightMask");
    ComponentRegistry::Register<UIGuide>("UIGuide");
    // screens/main: the HUD's reward dialogs and teacher rows
    ComponentRegistry::Register<TeacherStateItem>("TeacherStateItem");
    ComponentRegistry::Register<UIDropPie>("UIDropPie");
    ComponentRegistry::Register<UIFullBoost>("UIFullBoost");
    ComponentRegistry::Register<UIGetIncome>("UIGetIncome");
    ComponentRegistry::Register<UIProfitx2>("UIProfitx2");
    // screens/exam: the exam, its cool-down, the mini-game notice, the ranking and the prize wheel
    ComponentRegistry::Register<ExamResultItem>("ExamResultItem");
    ComponentRegistry::Register<TurntableItem>("TurntableItem");
    ComponentRegistry::Register<UIClearExamCD>("UIClearExamCD");
    ComponentRegistry::Register<UIDriveSchoolRank>("UIDriveSchoolRank");
    ComponentRegistry::Register<UIExam>("UIExam");
    ComponentRegistry::Register<UIGameNotice>("UIGameNotice");
    ComponentRegistry::Register<UITurntable>("UITurntable");
    // screens/exam: the mini-games
    ComponentRegistry::Register<FingerItem>("FingerItem");
    ComponentRegistry::Register<QAAnswerItem>("QAAnswerItem");
    ComponentRegistry::Register<QAKeyBoardItem>("QAKeyBoardItem");
    ComponentRegistry::Register<UIGameAvoidObstacles>("UIGameAvoidObstacles");
    ComponentRegistry::Register<UIQAndA>("UIQAndA");
    ComponentRegistry::Register<UIWoodenMan>("UIWoodenMan");
    ComponentRegistry::Register<WoodenManItem>("WoodenManItem");
    ComponentRegistry::Register<WoodenRay>("WoodenRay");
    // screens/manage: the management window, its car and ornament pages, the item and prop pop-ups
    ComponentRegistry::Register<CarPageItem>("CarPageItem");
    // The car types are spread over several groups: Car and CarClickItem are with the simulation,
    // CarSubjectItem with the scene-anchored rows, and the two window types are here. The full
    // string tells them apart, so a template must give "CarUIItem" exactly.
    ComponentRegistry::Register<CarUIItem>("CarUIItem");
    ComponentRegistry::Register<OrnamentItem>("OrnamentItem");
    ComponentRegistry::Register<OrnamentListItem>("OrnamentListItem");
    ComponentRegistry::Register<OrnamentPageItem>("OrnamentPageItem");
    ComponentRegistry::Register<OrnamentSuitItem>("OrnamentSuitItem");
    ComponentRegistry::Register<UIDriveManager>("UIDriveManager");
    ComponentRegistry::Register<UIItemMsg>("UIItemMsg");
    ComponentRegistry::Register<UIPropInfo>("UIPropInfo");
    // screens/manage: staff, deliveries, batch use and the developer panel
    ComponentRegistry::Register<DeliveryItem>("DeliveryItem");
    ComponentRegistry::Register<StaffPageItem>("StaffPageItem");
    ComponentRegistry::Register<StaffUIItem>("StaffUIItem");
    ComponentRegistry::Register<UIBatchUse>("UIBatchUse");
    ComponentRegistry::Register<UICheat>("UICheat");
    ComponentRegistry::Register<UIDelivery>("UIDelivery");
    ComponentRegistry::Register<UIStaffMsg>("UIStaffMsg");
    // screens/manage: the store level-up, the collection book with its pages and cells, the accident
    // theatre and the student pop-ups
    ComponentRegistry::Register<BookcaseStudentItem>("BookcaseStudentItem");
    // The class, its header and the string share this spelling. Correcting only the string would
    // leave templates that carry the present name without a matching type.
    ComponentRegistry::Register<BookcaseTheatretItem>("BookcaseTheatretItem");
    ComponentRegistry::Register<StudentPageItem>("StudentPageItem");
    ComponentRegistry::Register<TheatrePageItem>("TheatrePageItem");
    ComponentRegistry::Register<UIBookcase>("UIBookcase");
    ComponentRegistry::Register<UIStoreLevelUp>("UIStoreLevelUp");
    ComponentRegistry::Register<UIStudentInfo>("UIStudentInfo");
    ComponentRegistry::Register<UIStudentRetain>("UIStudentRetain");
    ComponentRegistry::Register<UITheatre>("UITheatre");
    // guide: the guide-task dialog, the achievement window and its rows, the host dialog
    ComponentRegistry::Register<UIGuideTask>("UIGuideTask");
    ComponentRegistry::Register<UIAchievement>("UIAchievement");
    ComponentRegistry::Register<AchTaskItem>("AchTaskItem");
    ComponentRegistry::Register<AchTitleItem>("AchTitleItem");
    ComponentRegistry::Register<AchievementPageItem>("AchievementPageItem");
    ComponentRegistry::Register<AchAtlasItem>("AchAtlasItem");
    ComponentRegistry::Register<UIDialog>("UIDialog");
    // visitors: the marmot, the repairman, the stranger and his offer
    ComponentRegistry::Register<GuestBlackMan>("GuestBlackMan");
    // This group follows a theme and not a folder: Marmot and Repairman have their headers under
    // simulation/staff, GuestBlackMan under simulation/guest and UIBlackMan under screens/exam.
    // Look here before adding one of them to its folder's group.
    ComponentRegistry::Register<Marmot>("Marmot");
    ComponentRegistry::Register<Repairman>("Repairman");
    ComponentRegistry::Register<UIBlackMan>("UIBlackMan");
    // screens/exam: the outside school with its walkers, the daily sign-in
    ComponentRegistry::Register<OutsideStudent>("OutsideStudent");
    ComponentRegistry::Register<SignInItem>("SignInItem");
    ComponentRegistry::Register<UIOutsideSchool>("UIOutsideSchool");
    ComponentRegistry::Register<UISignIn>("UISignIn");
}
