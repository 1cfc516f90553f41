#!/usr/bin/env python3
"""Writes the templates of the mission screens, each in Japanese (plain) and English ("_eng"):
the mission list (one row per row of assets/Tables/mission_data.csv), the finish banners, the
play screen's mission display and the hint cards. Run after changing missions or these texts:

    tools/mission-screens.py

Goals are not written here: the list fills "{goal}" in each row's "Goal" label from the table,
and the play screen fills "{count}" and "{goal}" in "TextGoalCount"."""
import csv
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TABLE = os.path.join(ROOT, "assets/Tables/mission_data.csv")
PREFABS = os.path.join(ROOT, "assets/Resources/Prefabs")

LANGS = {
    "": {
        "title": "ミッション", "back": "もどる", "goal_row": "クッキーを{goal}このせよう", "row_size": 25,
        "win": "クリア！", "win_sub": "ぜんぶのせきった！", "lose": "しっぱい…", "lose_sub": "クッキーがおちちゃった",
        "retry": "もういちど", "list": "ミッション", "head_size": 76, "button_size": 32,
        "goal": "もくひょう", "checking": "チェック中…", "hint": "ヒント",
    },
    "_eng": {
        "title": "MISSIONS", "back": "BACK", "goal_row": "Stack {goal} cookies", "row_size": 30,
        "win": "CLEAR!", "win_sub": "Every cookie stayed on!", "lose": "OH NO...", "lose_sub": "A cookie fell off",
        "retry": "RETRY", "list": "MISSIONS", "head_size": 88, "button_size": 30,
        "goal": "GOAL", "checking": "CHECKING...", "hint": "HINT",
    },
}

# One card per "hint_prefab" value: its picture and its caption in each language.
HINTS = {
    "HintFlat": ("hint_flat", "平らな面を下に\nまっすぐ積もう", "Flat side down,\nstraight up"),
    "HintWide": ("hint_wide", "広く並べてから\n上に積もう", "Spread out,\nthen build up"),
    "HintRound": ("hint_round", "丸いのは下\n平らなのは上", "Round ones low,\nflat ones on top"),
    "HintNarrow": ("hint_narrow", "まん中に\n一本のタワー", "One tower\nin the middle"),
    "HintBowl": ("hint_bowl", "丸いのから\nおわんに入れよう", "Fill the bowl,\nround ones first"),
    "HintPointed": ("hint_pointed", "広い面を下に\nとがった所は上", "Wide side down,\npoints up"),
    "HintBridge": ("hint_bridge", "長いのを\nお皿にわたそう", "Lay long ones\nacross both"),
    "HintTilt": ("hint_tilt", "低い方から\n積んでいこう", "Start on\nthe low side"),
}

FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
# The palette: each text colour reads at 4.5:1 (3:1 from 24 px) on what lies behind it.
ON_BUTTON = "#42210b"  # labels on the orange, green and pink buttons and the row badges
LOCKED = "#5c4c40"     # locked rows
HEADING = "#b4501c"    # the list's title and the win banner
CAPTION = "#8a4614"    # small captions on the cream panels
ROW_H, ROW_STEP, ROW_TOP = 104, 112, 12


def text(name, value, size, colour, rect, align=4):
    return {"name": name, "rect": rect,
            "components": [{"type": "Text", "text": value, "fontSize": size, "fontStyle": 1, "alignment": align,
                            "horizontalOverflow": 1, "verticalOverflow": 1, "color": colour,
                            "raycastTarget": False}]}


def image(name, sprite, rect, children=(), keep_aspect=True):
    node = {"name": name, "rect": rect,
            "components": [{"type": "Image", "sprite": "Resources/Textures/" + sprite, "preserveAspect": keep_aspect,
                            "raycastTarget": False}]}
    if children:
        node["children"] = list(children)
    return node


def button(name, sprite, rect, events, children, sound="Ok"):
    return {"name": name, "rect": rect,
            "components": [{"type": "Image", "sprite": "Resources/Textures/" + sprite},
                           {"type": "KelUIButton", "_buttonName": name, "m_SoundType": sound}] + events,
            "children": list(children)}


def message(key, value="1"):
    return {"type": "KelUIEventSendMessage", "m_Key": key, "m_Message": value}


def change(prefab):
    return {"type": "KelUIEventChangeUI", "m_ChangePrefab": prefab}


def back_key(button):
    """The back key presses this button of the screen."""
    return {"type": "BackKey", "m_Button": button}


def write(path, node):
    with open(os.path.join(PREFABS, path + ".json"), "w", encoding="utf-8") as f:
        json.dump(node, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- the list

def rows(ids, t):
    out = []
    goal = {"position": [22, 4], "size": [290, 60]}  # clear of the badge and the arrow
    for i, n in enumerate(ids):
        rect = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                "position": [0, -(ROW_TOP + i * ROW_STEP)], "size": [500, ROW_H]}
        on = button(f"Button{n}_on", "mission_row", rect,
                    [message("Mission", str(n)), change("Resources/Prefabs/InGame/InGame")],
                    [text("No", str(n), 36, ON_BUTTON, {"position": [-196, 6], "size": [68, 60]}),
                     text("Goal", t["goal_row"], t["row_size"], "#6b3a1c", goal, align=3),
                     image("check_clear", "check_clear", {"position": [-160, 26], "size": [48, 48]})])
        on["active"] = i == 0  # the first mission is always playable
        off = image(f"Button{n}_off", "mission_row_locked", rect, keep_aspect=False, children=[
                    image("lock", "lock", {"position": [-196, 4], "size": [46, 52]}),
                     text("No", str(n), 30, LOCKED, {"position": [-146, -22], "size": [56, 40]}),
                     text("Goal", t["goal_row"], t["row_size"], LOCKED, goal, align=3)])
        off["active"] = i != 0
        out += [on, off]
    return out


def mission_list(ids, t):
    top = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1]}
    content_h = ROW_TOP * 2 + (len(ids) - 1) * ROW_STEP + ROW_H
    return {
        "name": "Mission", "rect": FULL, "components": [{"type": "Mission"}, back_key("ButtonBack")],
        "children": [
            image("Back", "bg_mission", FULL),
            image("Header", "mission_header", dict(top, pivot=[0.5, 1], position=[0, -12], size=[560, 110])),
            text("TitleText", t["title"], 52, HEADING, dict(top, position=[6, -64], size=[360, 70])),
            # BACK at the bottom centre, as on every other page.
            button("ButtonBack", "button_green", {"position": [0, -440], "size": [260, 90]},
                   [change("Resources/Prefabs/Title/Title")],
                   [text("Label", t["back"], 40, ON_BUTTON, {"position": [0, 4], "size": [260, 80]})], "Cancel"),
            {"name": "Scroll View", "rect": {"position": [0, -6], "size": [540, 740]},
             "components": [{"type": "ScrollRect"}],
             "children": [{"name": "Viewport", "rect": FULL,
                           "children": [{"name": "Content",
                                         "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                  "size": [0, content_h]},
                                         "children": rows(ids, t)}]}]},
        ]}


# ---------------------------------------------------------------- the banners

def banner(win, t):
    size = t["button_size"]
    # The retry button rides on "ButtonToResult", so the banner reveals both at once.
    retry = button("ButtonRetry", "button_orange", {"position": [-250, 0], "size": [220, 88]}, [message("ReStart")],
                   [text("Label", t["retry"], size, ON_BUTTON, {"position": [0, 4], "size": [220, 88]})])
    leave = button("ButtonToResult", "button_green", {"position": [125, -130], "size": [220, 88]},
                   [message("ReturnTitle")],
                   [text("Label", t["list"], size, ON_BUTTON, {"position": [0, 4], "size": [220, 88]}), retry])
    return {
        "name": "Finish_win" if win else "Finish_lose", "rect": FULL,
        "components": [{"type": "Finish"}, back_key("ButtonToResult"),
                       {"type": "ClipAnimation", "clip": "Resources/Anim/Screens/finish_in", "playAutomatically": True}],
        "children": [
            {"name": "Shade", "rect": FULL, "components": [{"type": "Image", "color": "#3a1f0e55", "raycastTarget": True}]},
            image("Banner", "panel", {"position": [0, 120], "size": [520, 240]}, keep_aspect=False, children=[
                image("Ribbon", "banner_win" if win else "banner_lose", {"position": [0, 112], "size": [300, 96]}),
                text("Text", t["win"] if win else t["lose"], t["head_size"], HEADING if win else LOCKED,
                     {"position": [0, 18], "size": [480, 110]}),
                text("Sub", t["win_sub"] if win else t["lose_sub"], 28, "#6b3a1c",
                     {"position": [0, -66], "size": [480, 40]})]),
            leave,
        ]}


# ---------------------------------------------------------------- the play screen's mission display

def hud(t):
    banner_rect = {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "position": [0, -305], "size": [180, 84]}
    panel = image("GoalPanel", "goal_panel", banner_rect, keep_aspect=False, children=[
        text("Title", t["goal"], 20, CAPTION, {"position": [0, 24], "size": [170, 28]}),
        text("TextGoalCount", "{count} / {goal}", 34, "#5a3418", {"position": [0, -10], "size": [170, 50]})])
    checking = image("ImageChecking", "checking", {"position": [0, 60], "size": [320, 96]}, [
        text("Label", t["checking"], 34, ON_BUTTON, {"position": [0, 4], "size": [300, 60]})])
    hint_button = button("hintButton", "button_pink", {"size": [230, 80]}, [message("hintcheck")], [
        text("Label", t["hint"], 32, ON_BUTTON, {"position": [-22, 4], "size": [150, 60]}),
        image("Video", "video", {"position": [70, 2], "size": [52, 40]})])
    hint = {"name": "MissionHint",
            "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "position": [135, 60], "size": [246, 80]},
            "components": [{"type": "MissionHint"}],
            "children": [
                {"name": "hint_off", "rect": FULL, "children": [hint_button]},
                image("hint_on", "hint_card", {"position": [-62, 482], "size": [134, 250]}, keep_aspect=False),
            ]}
    return {"name": "MissionHud", "rect": FULL, "children": [panel, checking, hint]}


def hint_card(picture, caption):
    return {"name": "Hint", "rect": FULL,
            "children": [image("Picture", picture, {"position": [0, 28], "size": [116, 184]}),
                         text("Caption", caption, 15, "#6b3a1c", {"position": [0, -92], "size": [128, 44]})]}


def main():
    with open(TABLE, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        header = [h.split(":")[0] for h in next(reader)]
        ids = [int(r[header.index("mission_id")]) for r in reader if r]
    for suffix, t in LANGS.items():
        write("Title/Mission" + suffix, mission_list(ids, t))
        write("Mission/Finish_win" + suffix, banner(True, t))
        write("Mission/Finish_lose" + suffix, banner(False, t))
        write("Mission/MissionHud" + suffix, hud(t))
    os.makedirs(os.path.join(PREFABS, "Mission/MissionHint"), exist_ok=True)
    for name, (picture, ja, en) in HINTS.items():
        write("Mission/MissionHint/" + name, hint_card(picture, ja))
        write("Mission/MissionHint/" + name + "_eng", hint_card(picture, en))


if __name__ == "__main__":
    main()
