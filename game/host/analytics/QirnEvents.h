// The analytics catalogue: every report the game sends names one of these entries. Page views, the
// click and show of each rewarded-advertisement purpose, button clicks (three levels: the Chinese
// level-3 label is what is sent), purchases, unlocks, guidance and missions (two levels: the caller's
// detail text is sent).
#pragma once

#include "host/analytics/Lv2.h"
#include "host/analytics/Lv3.h"

class QirnEvents {
public:
    QirnEvents() = delete;

    struct page {
        struct view {
            static const Lv3 Main, SchoolManage, Examination, Propaganda, DoubleIncome, GuideTask,
                ContinuousIncome, RetrieveStudent, Atlas, Accident, Fullspeed, ExamSettlement, CleanExamCD,
                Transport, BestSchool, GameAvoidObstacles, Exam, SignIn, turntable;
        };
    };

    struct AD {
        struct AD_click {
            static const Lv3 AD_price, AD_signin, AD_fullspeed, AD_cleanExamCD, AD_fullLeaflets,
                AD_DoubleIncome, AD_transport, AD_cleanUngradeCD, AD_repairCar, AD_ExamTrebleReceive,
                AD_IncomeTrebleReceive, AD_SaveStudent, AD_fullTimes, AD_turntable;
        };
        struct AD_show {
            static const Lv3 AD_price, AD_signin, AD_fullspeed, AD_cleanExamCD, AD_fullLeaflets,
                AD_DoubleIncome, AD_transport, AD_cleanUngradeCD, AD_repairCar, AD_ExamTrebleReceive,
                AD_IncomeTrebleReceive, AD_SaveStudent, AD_fullTimes, AD_turntable;
        };
    };

    struct click {
        struct speedUp {
            static const Lv3 clickSpeedUp;
        };
        struct leaflets {
            static const Lv3 clickleaflets;
        };
        struct go {
            static const Lv3 clickGo;
        };
        struct income {
            static const Lv3 clickIncome;
        };
        struct examReward {
            static const Lv3 clickExamReward;
        };
        struct repair {
            static const Lv3 clickrepair;
        };
    };

    struct purchase {
        static const Lv2 decoration, car, worker, store;
    };

    struct unlock {
        static const Lv2 decoration, car, student;
    };

    struct guidance {
        static const Lv2 step, CG;
    };

    struct Mission {
        static const Lv2 MissionComplete;
        struct MissionCompleteTotal {
            static const Lv3 total;
        };
    };
};
