// The story page of the collection book.
#include "screens/manage/TheatrePageItem.h"

#include "data/config/ConfigManager.h"
#include "screens/manage/BookcaseTheatretItem.h"

// Supplies the story ids to the grid page and fills a cell for one id, running Init before SetData
// and skipping cells without the component.
std::vector<int32_t> TheatrePageItem::ReadIds() const { return ConfigManager::Instance().GetAllTheatreIdList(); }

void TheatrePageItem::FillCell(engine::SceneObject& cell, int32_t id) {
    auto* item = cell.GetComponent<BookcaseTheatretItem>();
    if (item == nullptr) return;
    item->Init();
    item->SetData(id);
}
