// A row of the question table: one theory-quiz question with its options joined by "|".
#pragma once

#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

struct QuestionCfg {
    int32_t ID = 0;
    int32_t Subject = 0;
    int32_t No = 0;
    std::string Question;
    std::string AnswerOptions;
    int32_t Answer = 0;  // the right option, from 1
};
ENGINE_FIELDS(QuestionCfg, ID, Subject, No, Question, AnswerOptions, Answer)
