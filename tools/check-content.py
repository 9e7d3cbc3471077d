#!/usr/bin/env python3
# Cross-table consistency check of the design tables under assets/Cfg and of assets/manifest.json.
# A developer's aid (standard library only); the authoritative content check is the C++ test suite.
"""Usage: python3 tools/check-content.py [repo-root]   (exit code 0 when no error was found)"""

import json
import os
import sys

# Field types of every record, as the game code reads them.
# i = int, l = long, f = float, s = text; a trailing "[]" marks a list of that type.
SCHEMA = {
    "Ornament": {"ID": "s", "Title": "s", "OrnamentTypeName": "s", "RootName": "s", "Level": "i",
                 "OrnamentName": "s", "OrnamentDes": "s", "ModelPath": "s", "ModelScale": "f", "Icon": "s",
                 "IsDefaultOwn": "i", "DeliveryTime": "f", "BuyCondition": "i", "UnlockCondition": "i",
                 "IsShowTopNotice": "i", "RewardPopularity": "l", "Price": "l", "Reward": "i[]",
                 "ReceptionPos": "f[]"},
    "Staff": {"ID": "i", "Name": "s", "Type": "i", "Level": "i", "IsDefaultOwn": "i", "IsSpecial": "i",
              "IsShowTopNotice": "i", "Des": "s", "LevelUpReward": "i", "Icon": "s", "HeadIcon": "s",
              "BigHeadIcon": "s", "ModelPath": "s", "BuffDes": "s", "Gossips": "s[]", "Buff": "f",
              "LevelUpCondition": "i", "LevelUpCost": "l", "RestTime": "f", "WorkTime": "f",
              "LevelUpTime": "f", "RepairCount": "i", "RecoverRepairTime": "f"},
    "Car": {"ID": "i", "Brand": "s", "Model": "s", "BrandIcon": "s", "Icon": "s", "ModelPath": "s", "Des": "s",
            "Gossips": "s[]", "UnlockPopularity": "l", "IsShowTopNotice": "i", "IsShowRedDot": "i",
            "BuyPopularity": "i", "BuyCondition": "i", "Price": "l", "RewardPopularity": "l", "Reward": "i[]",
            "SignInDrop": "l", "SetOutDrop": "l", "ClickAddition": "i", "PopDropPro": "f", "SubDropCoin": "l",
            "SubDropPop": "i", "AccidentWeight": "i[]", "AttachTheatreID": "i[]"},
    "CarLife": {"Phase": "i", "FailedExits": "i", "DropPointNo": "i", "AccidentWeight": "i",
                "AttachEffects": "s[]", "AttachTheatreID": "i[]", "StartEndExits": "i", "StartSound": "s",
                "StaySound": "s", "EndSound": "s", "EndFloorTween": "s", "EndFloorPoint": "s"},
    "Student": {"ID": "i", "Name": "s", "Icon": "s", "Desc": "s", "ModelPath": "s", "WeightOfEntry": "i[]",
                "UnlockCondition": "i", "IsShowTopNotice": "i", "GraduationReward": "i[]", "FailedDialog": "s",
                "Gossips": "s[]", "TargetCars": "s[]"},
    "Store": {"ID": "i", "Des": "s", "EffectDes": "s", "Level": "i", "Popularity": "l", "Price": "l",
              "AccidentPunishment": "i[]", "PriceDiff": "l", "IsShowFinger": "i"},
    "Prop": {"ID": "i", "Name": "s", "Desc": "s", "EffectDesc": "s", "GetWayDesc": "s", "AtlasRes": "s",
             "IconRes": "s"},
    "System": {"ID": "i", "OpenViewAfterUnlock": "s", "LockTips": "s"},
    "Theatre": {"ID": "i", "Name": "s", "Icon": "s", "PicRes": "s[]", "CGNo": "i", "CGRes": "s", "CGLayer": "i"},
    "Guide": {"GuideID": "i", "OpenTriggerCond": "s", "OpenTriggerParam": "s", "OpenNot": "i",
              "CompletedOtherGuides": "i[]", "StepCompletedThisGuide": "i", "TriggerSystemBounds": "i[]",
              "SystemBounds": "i[]", "ForceOpenStepPage": "i", "StepGuidePage": "s", "StepGuideStyle": "s",
              "StepGuideParam": "s", "StepTriggerSignal": "s", "StepCompletedSignal": "s",
              "CompletedBySignal": "i", "PauseGame": "i", "StepCamEnum": "s", "StepHighlightArea": "s",
              "StepHitDownArea": "s", "StepGuideText": "s", "TextOffsetFlag": "i", "StepTextPos": "f[]",
              "FingerDirection": "f[]", "StepMaskAlpha": "f"},
    "BlackManReward": {"StoreLevel": "i", "Popularity": "i", "PropID": "i", "PropCount": "i"},
    "UnlockCondition": {"ID": "i", "OrnamentType": "s[]", "OrnamentLevel": "i[]", "StoreLevel": "i",
                        "NeedPopularity": "l", "NeedBuyCar": "i", "PropId": "i[]", "PropCount": "i[]"},
    "GuideTask": {"ID": "i", "TaskType": "i", "TaskParameter": "l", "CarID": "i", "OrnamentID": "s",
                  "StaffType": "i", "StaffLevel": "i", "RewardType": "i[]", "RewardNumber": "l[]",
                  "RewardOrnaments": "s[]", "NotSuitSTDFlag": "i", "Goto": "s", "IsShowMakeUpBtn": "i",
                  "IsShowFinger": "i", "SystemID": "i[]", "LockSystemID": "i[]", "TaskTitle": "s", "TaskDes": "s"},
    "GameConfig": {"Key": "s", "IntValue": "i", "FloatValue": "f", "StringValue": "s", "IntArray": "i[]",
                   "FloatArray": "f[]", "StringArray": "s[]"},
    "Dialog": {"ID": "i", "Content": "s", "WaitTime": "f"},
    "ExamGame": {"ID": "i", "Subject": "i", "No": "i", "Name": "s", "Icon": "s", "StartIcon": "s",
                 "StartText": "s", "ViewName": "s", "PassPropReward": "f", "PassDrawCntReward": "i",
                 "FailDrawCntReward": "i", "SuccessText": "s", "FailedText": "s"},
    "Question": {"ID": "i", "Subject": "i", "No": "i", "Question": "s", "AnswerOptions": "s", "Answer": "i"},
    "ObstaclesGame": {"ID": "i", "Duration": "f", "BlankTime": "f", "SpeedUp": "i[]", "Frequency": "f",
                      "Difficulty": "s[]", "MapIcon": "s", "CarIcon": "s", "TruckIcon": "s"},
    "SignIn": {"Day": "i", "Bounds": "i[]", "OrnamentId": "s", "IconScale": "f", "IconPos": "f[]",
               "IsCanDouble": "i"},
    "Achievement": {"ID": "i", "AchName": "s", "TaskDes": "s", "TaskID": "i", "TaskType": "i",
                    "TaskParameter": "l", "CarID": "i", "OrnamentID": "s", "StaffType": "i", "StaffLevel": "i",
                    "RewardType": "i[]", "RewardNumber": "l[]", "RewardOrnaments": "s[]", "SystemID": "i[]",
                    "LockSystemID": "i[]"},
    "Turntable": {"StoreLevel": "i", "No": "i", "Bounds": "i[]", "Weight": "i"},
}

# The 85 tuning keys with the column each one is read from, in the order the game reads them.
GAME_CONFIG_KEYS = [
    ("AccidentTimes", "IntArray"), ("AccidentEffects", "StringArray"), ("MAX_BOOST_TIME", "FloatValue"),
    ("EXAM_TRIGGER_CNT", "IntValue"), ("MAX_LEAFLET_CNT", "IntValue"), ("SET_OUT_WAIT_TIME", "IntValue"),
    ("PROFIT_X2_ADD_SECOND", "IntValue"), ("TEACHER_MOVE_SPEED", "FloatValue"),
    ("STUDENT_MOVE_SPEED", "FloatValue"), ("MAX_QUEUE_STD_CNT", "IntValue"), ("NEW_STD_ENTER_TIME", "FloatValue"),
    ("STUDENT_NOT_SUIT_PROP", "FloatValue"), ("COMPLETED_SUB1_TIME", "FloatValue"), ("PAY_NEED_TIME", "FloatValue"),
    ("STUDENT_ANGRY_TIME", "FloatValue"), ("LEAFLET_RECOVER_TIME", "IntValue"), ("MarmotCD", "FloatValue"),
    ("OutsideStudentMaxCount", "IntValue"), ("ACCIDENT_TRIGGER_PROP", "FloatValue"),
    ("ACCIDENT_DEDUCT_POPULARITY", "IntArray"), ("OUTSIDESTUDENT_SPEED", "FloatArray"),
    ("SUSTAINABLEINCOMESHOW", "IntValue"), ("ACCIDENT_PROTECT_CNT", "IntValue"),
    ("OUTSIDESTUDENT_SUCCEED", "IntValue"), ("BOOST_SPEED", "FloatValue"), ("EXAM_LOCK_TIME", "IntValue"),
    ("EXAM_BASE_PASS_PROP", "IntValue"), ("MAIN_FINGERCD", "FloatValue"), ("START_SEND_LEARNING_STD", "IntArray"),
    ("START_SEND_COMPLETED_STD", "IntArray"), ("DROP_POINT_COIN_OBJ_LIMIT", "IntValue"),
    ("DIALOG_CD_TIME", "IntValue"), ("DIALOG_EFFECT_TIME", "IntValue"), ("BORN_BASE_COIN", "IntValue"),
    ("BORN_BASE_POPULARITY", "IntValue"), ("BORN_BASE_MININCOME", "IntValue"), ("QA_TIME", "IntValue"),
    ("QA_QUESTION_COUNT", "IntValue"), ("QA_PASS_COUNT", "IntValue"), ("SUB1_MAX_PEOPLE", "IntValue"),
    ("FREE_ADD_LEAFLETS", "IntValue"), ("MARMOT_STANDBY_CD", "FloatValue"),
    ("DRIVESCHOOLRANK_ADDSPEED", "FloatArray"), ("DRIVESCHOOLRANK_CD", "FloatValue"),
    ("DRIVESCHOOLRANK_COUNT", "IntValue"), ("DRIVERANK_STAGE", "IntArray"), ("ANGEL_FIRST_CD_TIME", "IntValue"),
    ("ANGEL_CD_TIME", "IntArray"), ("ANGEL_EFFECT_TIME", "IntArray"), ("ANGEL_CLICK_MAX_COUNT", "IntValue"),
    ("ANGEL_BOUNDS_LIMITS", "FloatArray"), ("BLACK_MAN_FIRST_TIME", "IntValue"), ("BLACK_MAN_CD_TIME", "IntValue"),
    ("BLACK_MAN_NEED_TIME", "IntValue"), ("BLACK_MAN_POPULARITY_RATIO", "FloatValue"),
    ("BLACK_MAN_COIN_TIMES", "IntValue"), ("NOT_SUIT_STUDENT_COUNT", "IntValue"),
    ("MAGNETOKING_FIRST_CD_TIME", "IntValue"), ("MAGNETOKING_CD_TIME", "IntArray"),
    ("MAGNETOKING_EFFECT_TIME", "IntArray"), ("MAGNETOKING_CLICK_MAX_COUNT", "IntValue"),
    ("MAGNETOKING_MAKE_SLOW_SPEED", "FloatValue"), ("WOODEN_MAN_GAME_TIME", "IntValue"),
    ("WOODEN_MAN_BASE_ROUND_TIME", "FloatValue"), ("WOODEN_MAN_ROUND_OFFSET_TIME", "FloatArray"),
    ("WOODEN_MAN_ROUND_TIME_PROTECT", "FloatValue"), ("WOODEN_MAN_BASE_FACE_TIME", "FloatValue"),
    ("WOODEN_MAN_FACE_OFFSET_TIME", "FloatArray"), ("WOODEN_MAN_FACE_TIME_PROTECT", "FloatValue"),
    ("WOODEN_MAN_YELLOW_LIGHT_TIME", "IntValue"), ("WOODEN_MAN_MAX_SPEED", "FloatValue"),
    ("WOODEN_MAN_AI_ACC", "FloatValue"), ("WOODEN_MAN_AI_ACC_RANGE", "FloatArray"),
    ("WOODEN_MAN_PLAYER_ACC", "FloatValue"), ("WOODEN_MAN_AI_ACC_ANTI", "FloatValue"),
    ("WOODEN_MAN_PLAYER_ACC_ANTI", "FloatValue"), ("WOODEN_MAN_AI_DEAD_PROP", "FloatValue"),
    ("EXAM_RESULT_BOUNDS_TIMES", "FloatArray"), ("EXAM_RESULT_COIN_LIMITS", "FloatArray"),
    ("DROP_PIE_FIRST_TIME", "IntValue"), ("DROP_PIE_CD_TIME", "IntValue"), ("DROP_PIE_EFFECT_TIME", "IntValue"),
    ("DROP_PIE_BOUNDS_LIMIT", "FloatArray"), ("DROP_PIE_FREE_COUNT", "IntValue"),
    ("BLACKMAN_DIALOG_CONTENT", "StringArray"),
]

GUIDE_CONDITIONS = {"", "None", "UI_SHOW", "COMPLETED_GUIDE", "SYSTEM_OPENED", "COIN_GEQ", "POPULARITY_GEQ",
                    "ULC_STD_CNT", "ULC_TCHR_CNT", "OWN_TCHR_CNT", "ULC_STAFF", "OWN_STAFF", "OWN_STAFF_CNT",
                    "ULC_CAR", "OWN_CAR", "OWN_CAR_CNT", "WAIT_EXAM_CNT"}
ACTING_CONDITIONS = {"UI_SHOW", "COMPLETED_GUIDE", "WAIT_EXAM_CNT"}
GUIDE_STYLES = {"", "None", "Text", "Finger", "Dialog", "Show_UI", "Hide_UI", "Mask", "Wait_Signal", "PickUp",
                "Solicit", "Delay"}
OVERLAY_STYLES = {"Text", "Finger", "Mask", "PickUp", "Solicit"}
CAMERAS = {"", "Main", "e2D", "e3D", "eScene"}
# Panels of the game that a table may name (guide pages, Show_UI, task go-to targets, unlock pop-ups).
KNOWN_VIEWS = {"UIMain", "UIDriveManager", "UIItemMsg", "UIStaffMsg", "UIGuideTask", "UIExam", "UIClearExamCD",
               "UIOutsideSchool", "UIStoreLevelUp", "UITheatre", "UISignIn", "UIDriveSchoolRank", "UITurntable",
               "UIAchievement", "UIBookcase", "UIDelivery", "UIBatchUse", "UIGetIncome", "UIProfitx2",
               "UIFullBoost", "UISetting", "UIBlackMan", "UIGameAvoidObstacles", "UIWoodenMan", "UIQAndA",
               "UIStudentInfo", "UIPropInfo", "UIMovie"}
EXAM_VIEWS = ["UIGameAvoidObstacles", "UIWoodenMan", "UIQAndA"]
STATE_TASK_TYPES = {5, 6, 7, 10, 11}
TEACHER_TYPES = [1, 2, 3]
CENTRE_STAFF = [101, 102]


class Checker:
    def __init__(self, root):
        self.root = root
        self.errors = []
        self.t = {}
        self.manifest = None

    def err(self, table, msg):
        self.errors.append(f"[{table}] {msg}")

    # ---- loading and types -------------------------------------------------------------------------------
    def load(self):
        cfg = os.path.join(self.root, "assets", "Cfg")
        for name in SCHEMA:
            path = os.path.join(cfg, name + ".json")
            try:
                with open(path, encoding="utf-8") as f:
                    rows = json.load(f)
            except (OSError, ValueError) as e:
                self.err(name, f"cannot read {path}: {e}")
                rows = []
            if not isinstance(rows, list) or not all(isinstance(r, dict) for r in rows):
                self.err(name, "the file must hold one JSON array of objects")
                rows = []
            self.t[name] = rows
            for i, row in enumerate(rows):
                self.check_row_types(name, i, row)
        try:
            with open(os.path.join(self.root, "assets", "manifest.json"), encoding="utf-8") as f:
                self.manifest = json.load(f)
        except (OSError, ValueError) as e:
            self.err("manifest", f"cannot read assets/manifest.json: {e}")

    def check_row_types(self, table, index, row):
        fields = SCHEMA[table]
        for key, value in row.items():
            kind = fields.get(key)
            if kind is None:
                self.err(table, f"row {index}: unknown field {key!r}")
            elif not type_ok(kind, value):
                self.err(table, f"row {index}: field {key} = {value!r} is not of type {kind}")

    # ---- helpers ------------------------------------------------------------------------------------------
    def rows(self, table):
        return self.t.get(table, [])

    def by(self, table, key):
        return {r.get(key): r for r in self.rows(table)}

    def gc(self, key):
        for r in self.rows("GameConfig"):
            if r.get("Key") == key:
                column = dict(GAME_CONFIG_KEYS).get(key)
                return r.get(column)
        return None

    def cond_ok(self, table, where, cid):
        if cid not in self.conditions:
            self.err(table, f"{where}: condition {cid} does not exist")

    def scene_nodes(self, group):
        if not self.manifest:
            return None
        return self.manifest.get("sceneNodes", {}).get(group)

    # ---- the checks ---------------------------------------------------------------------------------------
    def run(self):
        self.load()
        self.conditions = self.by("UnlockCondition", "ID")
        self.props = self.by("Prop", "ID")
        self.cars = self.by("Car", "ID")
        self.ornaments = self.by("Ornament", "ID")
        self.staff = self.by("Staff", "ID")
        self.theatre_ids = [r["ID"] for r in self.rows("Theatre") if r.get("ID", 0) > 0]
        self.check_unique_keys()
        self.check_conditions()
        self.check_ornaments()
        self.check_staff()
        self.check_cars_and_students()
        self.check_carlife_and_theatre()
        self.check_store_and_props()
        self.check_game_config()
        self.check_guides()
        self.check_guide_targets()
        self.check_tasks("GuideTask")
        self.check_tasks("Achievement")
        self.check_exam_games()
        self.check_small_tables()
        self.check_manifest()
        self.check_atlases()
        return self.errors

    def check_guide_targets(self):
        """Every target path of every guide step is found on its panel's template (tests/game/guide holds
        the same check); panels not built yet must be on the pending list, which names nothing else."""
        pending_file = os.path.join(self.root, PENDING_PANELS)
        pending = set()
        if os.path.exists(pending_file):
            for line in open(pending_file, encoding="utf-8"):
                words = line.split("#", 1)[0].split()
                if words:
                    pending.add(words[0])
        targeted_pending = set()
        for gid, g in getattr(self, "guides", {}).items():
            for i, r in enumerate(g["rows"]):
                where = f"guide {gid} step {i + 1}"
                page = r.get("StepGuidePage", "")
                targets = []
                alternatives = page.split("|")
                for alt in alternatives:
                    view, _, child = alt.partition("/")
                    if child and view != "UIAny":
                        targets.append((view, child, "", False))
                style = r.get("StepGuideStyle", "")
                if style in ("Finger", "Mask") or (style == "Solicit" and r.get("StepHighlightArea")):
                    view = "UIAny" if "UIAny" in page else alternatives[0].partition("/")[0]
                    targets.append((view, r.get("StepHighlightArea", ""), r.get("StepHitDownArea", ""), True))
                for view, path, hit_down, needs_graphic in targets:
                    tmpl_path = os.path.join(self.root, "assets", "View", view + ".json")
                    if not os.path.exists(tmpl_path):
                        if view not in pending:
                            self.err("Guide", f"{where}: panel {view} has no template and is not pending")
                        targeted_pending.add(view)
                        continue
                    if view in pending:
                        self.err("Guide", f"{where}: panel {view} exists; take it off {PENDING_PANELS}")
                    tmpl = json.load(open(tmpl_path, encoding="utf-8"))
                    node, why = resolve_target(tmpl, tmpl, path)
                    if node is not None and hit_down:
                        node, why = resolve_target(tmpl, node, hit_down)
                    if node is None:
                        self.err("Guide", f"{where}: {view}: {path}: {why}")
                    elif needs_graphic and not any(c.get("type") in GRAPHIC_TYPES for c in node.get("components", [])):
                        self.err("Guide", f"{where}: {view}: {path}: the target carries no graphic of its own")
        for view in sorted(pending - targeted_pending):
            if not os.path.exists(os.path.join(self.root, "assets", "View", view + ".json")):
                self.err("Guide", f"{PENDING_PANELS}: {view} is pending but no guide step targets it")

    def check_unique_keys(self):
        unique = {"Ornament": "ID", "Staff": "ID", "Car": "ID", "CarLife": "Phase", "Student": "ID",
                  "Store": "ID", "Prop": "ID", "System": "ID", "UnlockCondition": "ID", "GuideTask": "ID",
                  "GameConfig": "Key", "ExamGame": "ID", "Question": "ID", "ObstaclesGame": "ID", "SignIn": "Day"}
        for table, key in unique.items():
            seen = set()
            for r in self.rows(table):
                if r.get(key) in seen:
                    self.err(table, f"duplicate {key} {r.get(key)!r}")
                seen.add(r.get(key))
        if len(self.theatre_ids) != len(set(self.theatre_ids)):
            self.err("Theatre", "positive story ids must be unique (the collection book lists repeats)")

    def check_conditions(self):
        if not any(not r.get("OrnamentType") and not r.get("StoreLevel") and not r.get("NeedPopularity")
                   and not r.get("NeedBuyCar") and not r.get("PropId") for r in self.rows("UnlockCondition")):
            self.err("UnlockCondition", "no condition without parts (the 'always' condition)")
        for r in self.rows("UnlockCondition"):
            where = f"condition {r.get('ID')}"
            types, levels = r.get("OrnamentType", []), r.get("OrnamentLevel", [])
            if len(levels) < len(types):
                self.err("UnlockCondition", f"{where}: OrnamentLevel shorter than OrnamentType")
            for t, lv in zip(types, levels):
                if f"{t}_{lv}" not in self.ornaments:
                    self.err("UnlockCondition", f"{where}: ornament {t}_{lv} does not exist")
            if len(r.get("PropCount", [])) < len(r.get("PropId", [])):
                self.err("UnlockCondition", f"{where}: PropCount shorter than PropId")
            for p in r.get("PropId", []):
                if p not in self.props:
                    self.err("UnlockCondition", f"{where}: prop {p} does not exist")
            if r.get("NeedBuyCar", 0) > 0 and r["NeedBuyCar"] not in self.cars:
                self.err("UnlockCondition", f"{where}: car {r['NeedBuyCar']} does not exist")

    def check_ornaments(self):
        rows = self.rows("Ornament")
        levels_by_type, suit_of_level, first_seen = {}, {}, []
        kinds = {}
        for r in rows:
            root, lv = r.get("RootName", ""), r.get("Level", 0)
            if r.get("ID") != f"{root}_{lv}":
                self.err("Ornament", f"ID {r.get('ID')!r} is not RootName_Level")
            if "+" in root:
                self.err("Ornament", f"RootName {root!r} contains '+'")
            levels_by_type.setdefault(root, []).append(lv)
            suit = r.get("OrnamentTypeName", "")
            if suit_of_level.setdefault(lv, suit) != suit:
                self.err("Ornament", f"{r['ID']}: level {lv} rows must share one suit name")
            if suit not in first_seen:
                first_seen.append(suit)
            self.cond_ok("Ornament", r["ID"] + ".BuyCondition", r.get("BuyCondition"))
            self.cond_ok("Ornament", r["ID"] + ".UnlockCondition", r.get("UnlockCondition"))
            buy = self.conditions.get(r.get("BuyCondition"), {})
            if set(buy.get("PropId", [])) & {1, 2}:
                self.err("Ornament", f"{r['ID']}: BuyCondition lists coins or popularity (charged twice)")
            reward = r.get("Reward", [])
            if len(reward) != 2:
                self.err("Ornament", f"{r['ID']}: Reward must be [kind, amount]")
            else:
                if kinds.setdefault(root, reward[0]) != reward[0]:
                    self.err("Ornament", f"{r['ID']}: the income kind changes between levels of one type")
            if r.get("ModelScale", 0) <= 0:
                self.err("Ornament", f"{r['ID']}: ModelScale must be positive")
            if root == "desk" and len(r.get("ReceptionPos", [])) < 2:
                self.err("Ornament", f"{r['ID']}: desk rows need ReceptionPos [x, y]")
            if lv != 1 and r.get("IsDefaultOwn"):
                self.err("Ornament", f"{r['ID']}: IsDefaultOwn is read on level-1 rows only")
        for root, lvs in levels_by_type.items():
            if sorted(lvs) != list(range(1, len(lvs) + 1)):
                self.err("Ornament", f"type {root}: levels must run 1..N without gaps, got {sorted(lvs)}")
        expected = [suit_of_level[lv] for lv in sorted(suit_of_level)]
        if first_seen != expected:
            self.err("Ornament", f"suit names in first-appearance order {first_seen} differ from level order")
        for special in ("desk", "house", "ground", "runway", "trafficecone"):
            if special not in levels_by_type:
                self.err("Ornament", f"special type {special!r} is missing")
        for owned in ("desk", "house"):
            if not self.ornaments.get(f"{owned}_1", {}).get("IsDefaultOwn"):
                self.err("Ornament", f"{owned}_1 should be owned from the first start")

    def check_staff(self):
        by_type = {}
        for r in self.rows("Staff"):
            t, lv = r.get("Type"), r.get("Level")
            if r.get("ID") != t * 1000 + lv:
                self.err("Staff", f"ID {r.get('ID')} is not Type*1000+Level")
            by_type.setdefault(t, []).append(lv)
            self.cond_ok("Staff", f"{r.get('ID')}.LevelUpCondition", r.get("LevelUpCondition"))
            if t == 102 and (r.get("RepairCount", 0) <= 0 or r.get("RecoverRepairTime", 0) <= 0):
                self.err("Staff", f"{r['ID']}: the repairman needs RepairCount and RecoverRepairTime > 0")
            if t in CENTRE_STAFF and r.get("WorkTime", 0) <= 0:
                self.err("Staff", f"{r['ID']}: centre staff need WorkTime > 0")
            if t in CENTRE_STAFF and r.get("RestTime") != r.get("WorkTime"):
                self.err("Staff", f"{r['ID']}: the rest really lasts WorkTime; show the same RestTime")
        for t in TEACHER_TYPES + CENTRE_STAFF:
            lvs = sorted(by_type.get(t, []))
            if not lvs or lvs != list(range(0, len(lvs))):
                self.err("Staff", f"type {t}: levels must run 0..max without gaps, got {lvs}")
        for t in TEACHER_TYPES:
            if len(by_type.get(t, [])) != 11:
                self.err("Staff", f"teacher type {t} should have levels 0..10")
        if not any(self.staff.get(t * 1000, {}).get("IsDefaultOwn") for t in TEACHER_TYPES):
            self.err("Staff", "no teacher is hired from the first start")

    def check_cars_and_students(self):
        for cid in (1001, 1002):
            if cid not in self.cars:
                self.err("Car", f"first-run car {cid} is missing")
            elif self.cars[cid].get("Reward"):
                self.err("Car", f"first-run car {cid} must have an empty Reward (it is never applied)")
        phases = self.by("CarLife", "Phase")
        for r in self.rows("Car"):
            self.cond_ok("Car", f"{r['ID']}.BuyCondition", r.get("BuyCondition"))
            for tid in r.get("AttachTheatreID", []):
                if tid not in self.theatre_ids:
                    self.err("Car", f"{r['ID']}: story {tid} does not exist")
            aw = r.get("AccidentWeight", [])
            if aw and (len(aw) < 2 or phases.get(aw[0], {}).get("AccidentWeight", 0) <= 0):
                self.err("Car", f"{r['ID']}: AccidentWeight must name a phase that can fail")
            if r.get("Reward") and len(r["Reward"]) != 2:
                self.err("Car", f"{r['ID']}: Reward must be [kind, amount]")
        students = self.by("Student", "ID")
        if 1 not in students:
            self.err("Student", "student kind 1 is missing")
        for r in self.rows("Student"):
            sid = r.get("ID")
            w = r.get("WeightOfEntry", [])
            if not w or w[0] <= 0:
                self.err("Student", f"kind {sid}: WeightOfEntry needs a positive first entry")
            self.cond_ok("Student", f"kind {sid}.UnlockCondition", r.get("UnlockCondition"))
            gr = r.get("GraduationReward", [])
            if len(gr) != 2 or gr[0] > gr[1]:
                self.err("Student", f"kind {sid}: GraduationReward must be [min, max]")
            wanted = []
            for cell in r.get("TargetCars", []):
                try:
                    pair = json.loads(cell)
                except ValueError:
                    self.err("Student", f"kind {sid}: TargetCars cell {cell!r} is not JSON")
                    continue
                if not (isinstance(pair, list) and len(pair) == 2 and all(isinstance(x, int) for x in pair)):
                    self.err("Student", f"kind {sid}: TargetCars cell {cell!r} must be [carId, weight]")
                    continue
                if pair[0] not in self.cars:
                    self.err("Student", f"kind {sid}: car {pair[0]} does not exist")
                wanted.append(pair[0])
            if sid == 1 and not set(wanted) & {1001, 1002}:
                self.err("Student", "kind 1 must want a first-run car")

    def check_carlife_and_theatre(self):
        rows = self.rows("CarLife")
        phases = sorted(r.get("Phase") for r in rows)
        if phases != list(range(1, len(rows) + 1)):
            self.err("CarLife", f"phases must run 1..N, got {phases}")
        points = self.scene_nodes("DropPoint") or []
        pass_points = self.scene_nodes("SubjectPassPoint") or []
        timed = [r for r in rows if r.get("Phase", 0) >= 2 and r.get("StartEndExits") == 1]
        if not timed:
            self.err("CarLife", "no phase with start and end states: the dispatch gate would never reopen")
        if rows and not any(r.get("AccidentWeight", 0) > 0 for r in rows):
            self.err("CarLife", "no phase can fail")
        for r in rows:
            p = r.get("Phase")
            if r.get("DropPointNo", 0) > 0 and str(r["DropPointNo"]) not in points:
                self.err("CarLife", f"phase {p}: drop point {r['DropPointNo']} is not in the scene's DropPoint list")
            if r.get("DropPointNo") in (1, 2):
                self.err("CarLife", f"phase {p}: drop points 1 and 2 belong to enrolment and set-out coins")
            for tid in r.get("AttachTheatreID", []):
                if tid not in self.theatre_ids:
                    self.err("CarLife", f"phase {p}: story {tid} does not exist")
            if r.get("EndFloorTween") and r.get("EndFloorPoint") not in pass_points:
                self.err("CarLife", f"phase {p}: pass point {r.get('EndFloorPoint')!r} is not in the scene")
        if not any(t > 10000 for t in self.theatre_ids):
            self.err("Theatre", "no common story (id > 10000)")
        current = 0
        last_cg = 0
        for r in self.rows("Theatre"):
            if r.get("ID", 0) > 0:
                current = r["ID"]
                last_cg = 0
                if not r.get("PicRes"):
                    self.err("Theatre", f"story {current}: its first row needs the PicRes pages")
                if r.get("CGNo", 0) < 1:
                    self.err("Theatre", f"story {current}: its first row needs CGNo >= 1")
            elif current == 0:
                self.err("Theatre", "a continuation row comes before the first story")
            if r.get("CGNo", 0) < last_cg:
                self.err("Theatre", f"story {current}: CGNo must not decrease")
            last_cg = max(last_cg, r.get("CGNo", 0))
            if not r.get("CGRes"):
                self.err("Theatre", f"story {current}: every row needs a CGRes picture")

    def check_store_and_props(self):
        for pid in (1, 2):
            if pid not in self.props:
                self.err("Prop", f"prop {pid} is missing")
        rows = self.rows("Store")
        n = len(rows)
        if n < 10:
            self.err("Store", "fewer than 10 store levels")
        steps = len(self.gc("AccidentTimes") or [])
        for r in rows:
            if r.get("ID") != 1000 + r.get("Level", 0):
                self.err("Store", f"ID {r.get('ID')} is not 1000+Level")
            if len(r.get("AccidentPunishment", [])) != steps + 1:
                self.err("Store", f"level {r.get('Level')}: AccidentPunishment needs {steps + 1} entries")
        if sorted(r.get("Level") for r in rows) != list(range(1, n + 1)):
            self.err("Store", "levels must run 1..N")

    def check_game_config(self):
        rows = self.by("GameConfig", "Key")
        wanted = dict(GAME_CONFIG_KEYS)
        for key in rows:
            if key not in wanted:
                self.err("GameConfig", f"unknown key {key!r}")
        for key, column in GAME_CONFIG_KEYS:
            r = rows.get(key)
            if r is None:
                self.err("GameConfig", f"key {key!r} is missing")
                continue
            others = [c for c in r if c not in ("Key", column)]
            if column not in r or others:
                self.err("GameConfig", f"key {key!r} must fill only {column}")
        g = self.gc
        if len(g("AccidentTimes") or []) != len(g("AccidentEffects") or []):
            self.err("GameConfig", "AccidentTimes and AccidentEffects differ in length")
        if len(g("DRIVESCHOOLRANK_ADDSPEED") or []) < len(g("DRIVERANK_STAGE") or []):
            self.err("GameConfig", "DRIVESCHOOLRANK_ADDSPEED is shorter than DRIVERANK_STAGE")
        stage = g("DRIVERANK_STAGE") or []
        if stage != sorted(stage) or not stage or stage[-1] < 15:
            self.err("GameConfig", "DRIVERANK_STAGE must ascend and cover all 15 places")
        if (g("EXAM_TRIGGER_CNT") or 0) < 8:
            self.err("GameConfig", "EXAM_TRIGGER_CNT must be at least 8 (grades need 8, 6, 4 passes)")
        if len(g("EXAM_RESULT_BOUNDS_TIMES") or []) != 4:
            self.err("GameConfig", "EXAM_RESULT_BOUNDS_TIMES needs 4 multipliers")
        if len(g("BLACKMAN_DIALOG_CONTENT") or []) < 4:
            self.err("GameConfig", "BLACKMAN_DIALOG_CONTENT needs at least 4 lines")
        for key in ("LEAFLET_RECOVER_TIME", "DRIVESCHOOLRANK_CD", "STUDENT_ANGRY_TIME", "DIALOG_CD_TIME",
                    "DIALOG_EFFECT_TIME", "DROP_POINT_COIN_OBJ_LIMIT", "MAX_LEAFLET_CNT", "MAX_BOOST_TIME",
                    "QA_TIME", "NEW_STD_ENTER_TIME", "MAX_QUEUE_STD_CNT", "SUB1_MAX_PEOPLE", "DRIVESCHOOLRANK_COUNT"):
            if (g(key) or 0) <= 0:
                self.err("GameConfig", f"{key} must be positive")
        for key, column in GAME_CONFIG_KEYS:
            value = g(key)
            if column.endswith("Array") and column != "StringArray" and key not in (
                    "EXAM_RESULT_BOUNDS_TIMES", "DRIVESCHOOLRANK_ADDSPEED", "DRIVERANK_STAGE", "AccidentTimes",
                    "ACCIDENT_DEDUCT_POPULARITY"):
                if not value or len(value) != 2 or value[0] > value[1]:
                    self.err("GameConfig", f"{key} must be a range [low, high]")
        for key in ("START_SEND_LEARNING_STD", "START_SEND_COMPLETED_STD"):
            value = g(key) or [0, 0]
            if value[0] >= value[1]:
                self.err("GameConfig", f"{key}: the upper bound is exclusive and must exceed the lower")
        for key in ("STUDENT_NOT_SUIT_PROP", "ACCIDENT_TRIGGER_PROP", "WOODEN_MAN_AI_DEAD_PROP"):
            if not 0 <= (g(key) or 0) <= 1:
                self.err("GameConfig", f"{key} must lie in [0, 1]")
        if (g("QA_PASS_COUNT") or 0) > (g("QA_QUESTION_COUNT") or 0):
            self.err("GameConfig", "QA_PASS_COUNT exceeds QA_QUESTION_COUNT")

    def check_guides(self):
        dialogs = {r.get("ID") for r in self.rows("Dialog") if r.get("ID", 0) > 0}
        rows = self.rows("Dialog")
        if rows and rows[0].get("ID", 0) <= 0:
            self.err("Dialog", "the first row must start a group")
        guides, order, current = {}, [], None
        for r in self.rows("Guide"):
            gid = r.get("GuideID", 0)
            if gid > 0 and gid != current:
                if gid in guides:
                    self.err("Guide", f"guide {gid} appears in two groups (the second is dropped)")
                guides[gid] = {"head": r, "rows": []}
                order.append(gid)
                current = gid
            if current is None:
                self.err("Guide", "a row comes before the first guide")
                continue
            guides[current]["rows"].append(r)
        points = self.scene_nodes("DropPoint") or []
        for gid, g in guides.items():
            head = g["head"]
            conds = [r.get("OpenTriggerCond", "") for r in g["rows"]]
            if not any(c in ACTING_CONDITIONS for c in conds):
                self.err("Guide", f"guide {gid}: no acting open condition, it never opens")
            for key in ("TriggerSystemBounds", "SystemBounds"):
                for s in head.get(key, []):
                    if not 1 <= s <= 16:
                        self.err("Guide", f"guide {gid}: system {s} does not exist")
            for other in head.get("CompletedOtherGuides", []):
                if other not in guides:
                    self.err("Guide", f"guide {gid}: CompletedOtherGuides names unknown guide {other}")
            for i, r in enumerate(g["rows"]):
                where = f"guide {gid} step {i + 1}"
                if i > 0 and (r.get("TriggerSystemBounds") or r.get("SystemBounds") or r.get("CompletedOtherGuides")):
                    self.err("Guide", f"{where}: guide lists are read on the head row only")
                cond, param = r.get("OpenTriggerCond", ""), r.get("OpenTriggerParam", "")
                if cond not in GUIDE_CONDITIONS:
                    self.err("Guide", f"{where}: unknown condition {cond!r}")
                if cond == "UI_SHOW" and param not in KNOWN_VIEWS:
                    self.err("Guide", f"{where}: UI_SHOW of unknown view {param!r}")
                if cond == "COMPLETED_GUIDE" and (not param.isdigit() or int(param) not in guides):
                    self.err("Guide", f"{where}: COMPLETED_GUIDE of unknown guide {param!r}")
                if cond == "WAIT_EXAM_CNT" and not param.isdigit():
                    self.err("Guide", f"{where}: WAIT_EXAM_CNT needs a number")
                style = r.get("StepGuideStyle", "")
                if style not in GUIDE_STYLES:
                    self.err("Guide", f"{where}: unknown style {style!r}")
                if r.get("StepCamEnum", "") not in CAMERAS:
                    self.err("Guide", f"{where}: unknown camera {r.get('StepCamEnum')!r}")
                page = r.get("StepGuidePage", "")
                for alt in page.split("|"):
                    view = alt.split("/")[0]
                    if view not in ("", "UIAny") and view not in KNOWN_VIEWS:
                        self.err("Guide", f"{where}: page names unknown view {view!r}")
                if i == 0 and not r.get("ForceOpenStepPage") and (page not in KNOWN_VIEWS):
                    self.err("Guide", f"{where}: the first step must name exactly one view")
                sp = r.get("StepGuideParam", "")
                if style == "Dialog" and (not sp.isdigit() or int(sp) not in dialogs):
                    self.err("Guide", f"{where}: dialog group {sp!r} does not exist")
                if style == "Delay" and not is_number(sp):
                    self.err("Guide", f"{where}: Delay needs seconds")
                if style in ("Show_UI", "Hide_UI") and sp.split(",")[0] not in KNOWN_VIEWS:
                    self.err("Guide", f"{where}: {style} names unknown view {sp!r}")
                if style == "PickUp" and r.get("StepHighlightArea", "") not in points:
                    self.err("Guide", f"{where}: PickUp needs an existing drop point number")
                if style in ("Finger", "Mask") and not r.get("StepHighlightArea"):
                    self.err("Guide", f"{where}: {style} needs a highlight target")
                if style == "Wait_Signal" and "UIAny" not in page:
                    self.err("Guide", f"{where}: Wait_Signal must use the page UIAny or it ends at once")
        if 6 not in guides:
            self.err("Guide", "guide 6 (the exam flow with the third exam game) is missing")
        elif not any(r.get("StepGuidePage") == "UIExam" for r in guides[6]["rows"]):
            self.err("Guide", "guide 6 must lead into the exam panel")
        opens_three = [gid for gid, g in guides.items()
                       if 3 in g["head"].get("SystemBounds", []) + g["head"].get("TriggerSystemBounds", [])
                       and any(r.get("OpenTriggerCond") == "UI_SHOW" and r.get("OpenTriggerParam") == "UIMain"
                               for r in g["rows"])]
        if not opens_three:
            self.err("Guide", "no guide opening on UIMain unlocks system 3 (guide tasks)")
        self.guides = guides

    def check_tasks(self, table):
        rows = self.rows(table)
        if table == "GuideTask":
            ids = sorted(r.get("ID") for r in rows)
            if not ids or ids != list(range(1001, 1001 + len(ids))):
                self.err(table, f"the chain must run 1001, 1002, ... without gaps, got {ids[:3]}...")
        else:
            level, seen, levels = 0, set(), []
            for r in rows:
                if r.get("ID", 0) > 0:
                    level = r["ID"]
                    levels.append(level)
                    seen = set()
                    if not r.get("AchName"):
                        self.err(table, f"level {level}: the first row needs AchName")
                if r.get("TaskID") in seen:
                    self.err(table, f"level {level}: duplicate TaskID {r.get('TaskID')}")
                seen.add(r.get("TaskID"))
                if "{0}" in r.get("TaskDes", ""):
                    self.err(table, f"level {level}: TaskDes is shown unchanged, no {{0}}")
            if levels != list(range(1, len(levels) + 1)):
                self.err(table, f"levels must run 1..N, got {levels}")
        unlocked_by_tasks = set()
        for r in rows:
            where = f"{r.get('ID')}/{r.get('TaskID', '')}"
            tt = r.get("TaskType", 0)
            if not 1 <= tt <= 25:
                self.err(table, f"{where}: TaskType {tt} never completes")
            if tt == 7 and r.get("CarID") not in self.cars:
                self.err(table, f"{where}: car {r.get('CarID')} does not exist")
            if tt in (6, 11) and r.get("OrnamentID") not in self.ornaments:
                self.err(table, f"{where}: ornament {r.get('OrnamentID')!r} does not exist")
            if tt == 5:
                st, lv = r.get("StaffType"), r.get("StaffLevel", 0)
                if (st * 1000 if st else -1) not in self.staff or (lv > 0 and st * 1000 + lv not in self.staff):
                    self.err(table, f"{where}: staff {st} level {lv} does not exist")
            if tt == 10 and not 1 <= r.get("TaskParameter", 0) <= len(self.rows("Store")):
                self.err(table, f"{where}: store level {r.get('TaskParameter')} does not exist")
            if tt not in STATE_TASK_TYPES and r.get("TaskParameter", 0) <= 0:
                self.err(table, f"{where}: a counted task needs TaskParameter > 0")
            if len(r.get("RewardType", [])) != len(r.get("RewardNumber", [])):
                self.err(table, f"{where}: RewardType and RewardNumber differ in length")
            for oid in r.get("RewardOrnaments", []):
                if oid not in self.ornaments:
                    self.err(table, f"{where}: reward ornament {oid!r} does not exist")
            if 9 in r.get("LockSystemID", []):
                self.err(table, f"{where}: never lock system 9 (it rebuilds the ranking)")
            for s in r.get("SystemID", []) + r.get("LockSystemID", []):
                if not 1 <= s <= 16:
                    self.err(table, f"{where}: system {s} does not exist")
            unlocked_by_tasks.update(r.get("SystemID", []))
            goto = r.get("Goto", "").split("|")[0]
            if goto == "UIDriveManager":
                self.err(table, f"{where}: UIDriveManager reads its parameter as a page number")
            if goto and goto not in KNOWN_VIEWS:
                self.err(table, f"{where}: Goto names unknown view {goto!r}")
            if goto == "UIItemMsg" and tt not in (6, 7, 11):
                self.err(table, f"{where}: UIItemMsg needs a car or ornament task")
            if goto == "UIStaffMsg" and tt != 5:
                self.err(table, f"{where}: UIStaffMsg needs a staff task")
        if table == "GuideTask":
            by_guides = set()
            for g in getattr(self, "guides", {}).values():
                by_guides.update(g["head"].get("SystemBounds", []) + g["head"].get("TriggerSystemBounds", []))
            missing = set(range(1, 17)) - by_guides - unlocked_by_tasks
            if missing:
                self.err(table, f"systems never unlocked by guides or guide tasks: {sorted(missing)}")

    def check_exam_games(self):
        rows = self.rows("ExamGame")
        views = [r.get("ViewName") for r in rows]
        if len(rows) < 3 or sorted(views) != sorted(EXAM_VIEWS):
            self.err("ExamGame", f"need one row per mini-game {EXAM_VIEWS}, got {views}")
        questions = {}
        for r in self.rows("Question"):
            questions.setdefault(r.get("Subject"), []).append(r)
            opts = r.get("AnswerOptions", "").split("|")
            if len(opts) != 4 or len(set(opts)) != 4 or not all(opts):
                self.err("Question", f"question {r.get('ID')}: needs 4 distinct options")
            if not 1 <= r.get("Answer", 0) <= 4:
                self.err("Question", f"question {r.get('ID')}: Answer must be 1..4")
        for subject in (1, 2, 3, 4):
            if len(questions.get(subject, [])) < 60:
                self.err("Question", f"subject {subject}: fewer than 60 questions")
        count = self.gc("QA_QUESTION_COUNT") or 0
        for r in rows:
            if r.get("ViewName") == "UIQAndA" and len(questions.get(r.get("Subject"), [])) < count:
                self.err("ExamGame", "the quiz subject holds fewer questions than QA_QUESTION_COUNT")
            if not r.get("StartIcon"):
                self.err("ExamGame", f"game {r.get('ID')}: StartIcon is empty")
        courses = self.rows("ObstaclesGame")
        if sorted(r.get("ID") for r in courses) != list(range(1, len(courses) + 1)):
            self.err("ObstaclesGame", "courses must be numbered 1..N")
        for r in courses:
            if not r.get("SpeedUp"):
                self.err("ObstaclesGame", f"course {r.get('ID')}: SpeedUp is empty")
            for wave in r.get("Difficulty", []):
                try:
                    lanes = json.loads(wave)
                except ValueError:
                    lanes = None
                if not (isinstance(lanes, list) and len(lanes) <= 3 and all(isinstance(x, int) for x in lanes)):
                    self.err("ObstaclesGame", f"course {r.get('ID')}: wave {wave!r} is not a lane array")
                elif len(lanes) == 3 and all(x > 0 for x in lanes):
                    self.err("ObstaclesGame", f"course {r.get('ID')}: wave {wave!r} leaves no free lane")

    def check_small_tables(self):
        days = sorted(r.get("Day") for r in self.rows("SignIn"))
        if days != list(range(1, 15)):
            self.err("SignIn", f"days 1..14 are all required, got {days}")
        for r in self.rows("SignIn"):
            b = r.get("Bounds", [])
            if len(b) < 2 or b[0] not in (1, 2, 3, 4):
                self.err("SignIn", f"day {r.get('Day')}: Bounds must be [kind, id, count]")
                continue
            if b[0] == 4:
                self.err("SignIn", f"day {r.get('Day')}: ornament rewards use OrnamentId as type and id; avoid")
            if b[0] == 1 and (len(b) < 3 or b[1] not in self.props or b[2] <= 0):
                self.err("SignIn", f"day {r.get('Day')}: prop reward needs an existing prop and a count")
            if b[0] == 3 and b[1] not in self.cars:
                self.err("SignIn", f"day {r.get('Day')}: car {b[1]} does not exist")
            if r.get("IconScale", 0) <= 0:
                self.err("SignIn", f"day {r.get('Day')}: IconScale must be positive")
        wheel = {}
        for r in self.rows("Turntable"):
            wheel.setdefault(r.get("StoreLevel"), []).append(r.get("No"))
            b = r.get("Bounds", [])
            if len(b) != 2 or b[0] not in self.props or b[1] <= 0:
                self.err("Turntable", f"level {r.get('StoreLevel')} slot {r.get('No')}: Bounds [prop, count]")
            if r.get("Weight", 0) <= 0:
                self.err("Turntable", f"level {r.get('StoreLevel')} slot {r.get('No')}: Weight must be positive")
        if 1 not in wheel:
            self.err("Turntable", "store level 1 needs wheel slots")
        for lv, nos in wheel.items():
            if sorted(nos) != list(range(1, len(nos) + 1)) or len(nos) > 8:
                self.err("Turntable", f"level {lv}: slots must run 1..N (N <= 8)")
        stranger = {}
        for r in self.rows("BlackManReward"):
            stranger.setdefault(r.get("StoreLevel"), []).append(r.get("Popularity"))
            if r.get("PropID", 0) and r["PropID"] not in self.props:
                self.err("BlackManReward", f"prop {r['PropID']} does not exist")
        for lv in range(1, len(self.rows("Store")) + 1):
            if 0 not in stranger.get(lv, []):
                self.err("BlackManReward", f"store level {lv} needs a 0 popularity threshold")
        ids = sorted(r.get("ID") for r in self.rows("System"))
        if ids != list(range(1, 17)):
            self.err("System", f"systems 1..16 are all required, got {ids}")
        for r in self.rows("System"):
            v = r.get("OpenViewAfterUnlock", "")
            if v and v not in KNOWN_VIEWS:
                self.err("System", f"system {r.get('ID')}: unknown view {v!r}")

    # ---- the manifest -------------------------------------------------------------------------------------
    def check_manifest(self):
        if not self.manifest:
            return
        listed = {}
        for kind, entries in self.manifest.get("assets", {}).items():
            for e in entries:
                listed.setdefault(kind, set()).add(e.get("path"))
        for kind, path, source in self.table_assets():
            if path not in listed.get(kind, set()):
                self.err("manifest", f"{kind} {path!r} named by {source} is not listed")
        for key in ("pacing", "checklist", "sceneNodes"):
            if key not in self.manifest:
                self.err("manifest", f"section {key!r} is missing")

    def check_atlases(self):
        """Every "Atlas$Sprite" of the manifest is a sprite of assets/Atlas/<Atlas>.json."""
        if not self.manifest:
            return
        loaded = {}
        for e in self.manifest.get("assets", {}).get("sprites", []):
            atlas, _, sprite = e.get("path", "").partition("$")
            if atlas not in loaded:
                try:
                    with open(os.path.join(self.root, "assets", "Atlas", atlas + ".json"), encoding="utf-8") as f:
                        loaded[atlas] = {s.get("name") for s in json.load(f).get("sprites", [])}
                except (OSError, ValueError, AttributeError) as err:
                    self.err("atlas", f"assets/Atlas/{atlas}.json does not read: {err}")
                    loaded[atlas] = None
            if loaded[atlas] is not None and sprite not in loaded[atlas]:
                self.err("atlas", f"sprite {e.get('path')!r} is not in assets/Atlas/{atlas}.json")

    def table_assets(self):
        """Every asset name the tables give, as (kind, resource path or sprite, source)."""
        out = []
        for r in self.rows("Ornament"):
            out.append(("models", f"Map/Ornament/level{r['Level']}/{r['ModelPath']}", "Ornament.ModelPath"))
            out.append(("sprites", f"Ornament{r['Level']}${r['Icon']}", "Ornament.Icon"))
        for r in self.rows("Car"):
            out.append(("models", r["ModelPath"], "Car.ModelPath"))
            out.append(("sprites", f"CarIcon${r['Icon']}", "Car.Icon"))
            out.append(("sprites", f"CarLogo${r['BrandIcon']}", "Car.BrandIcon"))
        for r in self.rows("Staff"):
            out.append(("skeletalFigures", f"Skelvane/{r['ModelPath']}", "Staff.ModelPath"))
            out.append(("sprites", f"StaffIcon${r['Icon']}", "Staff.Icon"))
            out.append(("sprites", f"StaffHeadIcon${r['HeadIcon']}", "Staff.HeadIcon"))
            out.append(("sprites", f"StaffHeadIcon${r['BigHeadIcon']}", "Staff.BigHeadIcon"))
        for r in self.rows("Student"):
            out.append(("skeletalFigures", f"Skelvane/{r['ModelPath']}", "Student.ModelPath"))
            out.append(("skeletalFigures", f"Skelvane(UIX)/{r['ModelPath']}", "Student.ModelPath"))
            out.append(("sprites", f"StudentIcon${r['Icon']}", "Student.Icon"))
        for r in self.rows("Prop"):
            out.append(("sprites", f"{r['AtlasRes']}${r['IconRes']}", "Prop.AtlasRes/IconRes"))
        for r in self.rows("Theatre"):
            if r.get("ID", 0) > 0:
                out.append(("sprites", f"TheatreIcon${r['Icon']}", "Theatre.Icon"))
                for pic in r.get("PicRes", []):
                    out.append(("textures", f"Textures/Theatre/{pic}", "Theatre.PicRes"))
            out.append(("textures", f"Textures/Movie/{r['CGRes']}", "Theatre.CGRes"))
        for r in self.rows("Store"):
            out.append(("textures", f"Textures/OutsideSchool/{r['Level']}", "Store.Level"))
        for r in self.rows("ExamGame"):
            out.append(("sprites", f"GameIcon${r['StartIcon']}", "ExamGame.StartIcon"))
            out.append(("sprites", r["Icon"], "ExamGame.Icon"))
        for r in self.rows("CarLife"):
            for e in r.get("AttachEffects", []):
                out.append(("effects", f"Map/{e}", "CarLife.AttachEffects"))
            for key in ("StartSound", "StaySound", "EndSound"):
                if r.get(key):
                    out.append(("sounds", f"Audio/{r[key]}", f"CarLife.{key}"))
            if r.get("EndFloorTween"):
                out.append(("sprites", r["EndFloorTween"], "CarLife.EndFloorTween"))
        for e in self.gc("AccidentEffects") or []:
            out.append(("effects", f"Map/Effect/{e}", "GameConfig.AccidentEffects"))
        return out


# Component types of the templates that draw (and so can take a guide step's touch).
GRAPHIC_TYPES = {"Image", "RawImage", "Text", "AtlasImage", "PolygonImage", "GuideHighlightMask"}
PENDING_PANELS = "tests/fixtures/guide/pending-panels.txt"


def template_child(node, path):
    """The node at the slash path below `node` (an empty path is the node itself), or None."""
    if not path:
        return node
    for name in path.split("/"):
        node = next((c for c in node.get("children", []) if c.get("name") == name), None) if name else None
        if node is None:
            return None
    return node


def resolve_target(root, start, path):
    """Resolves "child/path[:index[:child/path]]" as the guide overlay does: (node, None) or (None, why)."""
    parts = path.split(":")
    node = template_child(start, parts[0])
    if node is None:
        return None, f"no child {parts[0]!r}"
    if len(parts) > 1:
        if not parts[1].strip().isdigit() or int(parts[1]) < 1:
            return None, f"index {parts[1]!r} is no 1-based number"
        n = int(parts[1])
        lists = [c for c in node.get("components", []) if c.get("type") in ("LoopListView", "LoopGridView")]
        if lists:
            rows = lists[0].get("fields", {}).get("itemTemplates") or []
            row = rows[0] if rows and isinstance(rows[0], str) else None
            node = (template_child(node, row) or template_child(root, row)) if row else None
            if node is None:
                return None, f"the list under {parts[0]!r} names no item template"
        else:
            children = node.get("children", [])
            if n > len(children):
                return None, f"index {n} past the {len(children)} children of {parts[0]!r}"
            node = children[n - 1]
    if len(parts) > 2:
        node = template_child(node, parts[2])
        if node is None:
            return None, f"no child {parts[2]!r} below the item"
    return node, None


def type_ok(kind, value):
    if kind.endswith("[]"):
        return isinstance(value, list) and all(type_ok(kind[:-2], v) for v in value)
    if kind in ("i", "l"):
        return isinstance(value, int) and not isinstance(value, bool) and (
            kind == "l" or -2**31 <= value < 2**31)
    if kind == "f":
        return isinstance(value, (int, float)) and not isinstance(value, bool)
    return isinstance(value, str)


def is_number(text):
    try:
        float(text)
        return True
    except ValueError:
        return False


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    errors = Checker(os.path.abspath(root)).run()
    for e in errors:
        print(e)
    print(f"{len(errors)} error(s)")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
