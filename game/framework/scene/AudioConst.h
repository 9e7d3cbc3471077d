// The names of the game's sound clips, as loaded from "Audio/<name>". Besides these, the reward
// effect plays "coinbounds" and road-lesson scripts may name any clip.
#pragma once

// Holds clip names as compile-time strings in the form AudioManager::PlayAudio takes, which puts
// "Audio/" in front to load the clip: CLICK becomes "Audio/click". The same text is the key of the
// manager's clip cache, so a changed value needs a clip of the new name. A name without a clip
// gives a null handle there.
struct AudioConst {
    // Music.
    static constexpr const char* BGM_LAUNCHER = "bgm_launcher";
    // The grouping into music and effects is for the reader only; the SoundType given to PlayAudio
    // decides which source plays the clip.
    static constexpr const char* BGM_MAIN = "bgm_main";
    static constexpr const char* BGM_OUTSIDE = "bgm_outside";
    static constexpr const char* BGM_WOODENMAN = "bgm_woodenman";

    // Sound effects.
    static constexpr const char* BOOST_START = "boost_start";
    static constexpr const char* BOOST_END = "boost_end";
    static constexpr const char* CAR_START = "car_start";
    static constexpr const char* CLICK = "click";
    static constexpr const char* CLICK_COIN = "click_coin";
    static constexpr const char* CLICK_POPULARITY = "click_popularity";
    static constexpr const char* CLOSE_DOOR = "close_door";
    static constexpr const char* EXAM_COMPLETED = "exam_completed";
    static constexpr const char* EXAM_PHASE1 = "exam_phase1";
    static constexpr const char* EXAM_PHASE2 = "exam_phase2";
    static constexpr const char* EXAM_PHASE3 = "exam_phase3";
    static constexpr const char* SEND_LEAFLETS = "send_leaflets";
    static constexpr const char* SUBJ_DIDI = "subj_didi";
    static constexpr const char* UNLOCK = "unlock";
    static constexpr const char* UPGRADE = "upgrade";
    // Looping is not tied to the name: the caller has to pass bLoop as true, whereas music loops
    // whatever is passed.
    static constexpr const char* SHADIAO_FLY = "shadiao_fly";    // looped
    static constexpr const char* SHADIAO_XUXU = "shadiao_xuxu";  // looped
    static constexpr const char* WOODENMAN_SINGSONG = "woodenman_singsong";
    static constexpr const char* WOODENMAN_JIGUANG = "woodenman_jiguang";
    static constexpr const char* WOODENMAN_BAOZHA = "woodenman_baozha";
    static constexpr const char* QA_RIGHT = "qa_right";
    static constexpr const char* QA_WRONG = "qa_wrong";
    static constexpr const char* GAME_WIN = "game_win";
    static constexpr const char* GAME_DEFEAT = "game_defeat";
    static constexpr const char* ACHIEVEMENT_PAPER = "achievement_paper";
};
