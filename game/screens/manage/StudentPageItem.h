// The collection book's student page: one cell per student kind of the student table.
#pragma once

#include "screens/manage/BookcaseGridPage.h"

class StudentPageItem : public BookcaseGridPage {
protected:
    std::vector<int32_t> ReadIds() const override;
    void FillCell(engine::SceneObject& cell, int32_t id) override;
};
