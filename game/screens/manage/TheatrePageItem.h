// The collection book's story page: one cell per story of the theatre table, in table order.
#pragma once

#include "screens/manage/BookcaseGridPage.h"

class TheatrePageItem : public BookcaseGridPage {
protected:
    std::vector<int32_t> ReadIds() const override;
    void FillCell(engine::SceneObject& cell, int32_t id) override;
};
