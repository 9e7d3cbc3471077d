// The student page of the collection book.
#include "screens/manage/StudentPageItem.h"

#include "data/config/ConfigManager.h"
#include "screens/manage/BookcaseStudentItem.h"

// Supplies the base grid page with its ids and fills its cells, one id per cell.
std::vector<int32_t> StudentPageItem::ReadIds() const { return ConfigManager::Instance().GetAllStudentIds(); }

void StudentPageItem::FillCell(engine::SceneObject& cell, int32_t id) {
    auto* item = cell.GetComponent<BookcaseStudentItem>();
    // The template must already carry the component; none is added here, so a cell without it
    // stays unfilled.
    if (item == nullptr) return;
    item->Init();
    item->SetData(id);
}
