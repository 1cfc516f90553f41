#!/usr/bin/env python3
"""Writes the mission list templates (Japanese plain, English "_eng") with one row per row of
assets/Tables/mission_data.csv. Run after adding or removing missions:

    tools/mission-list.py

Goals are not written here: the list fills "{goal}" in each row's "Goal" label from the table."""
import csv
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TABLE = os.path.join(ROOT, "assets/Tables/mission_data.csv")
OUT = os.path.join(ROOT, "assets/Resources/Prefabs/Title")

TEXTS = {
    "": {"title": "ミッション", "back": "もどる", "goal": "クッキーを {goal} こ のせよう", "size": 28},
    "_eng": {"title": "MISSIONS", "back": "BACK", "goal": "Stack {goal} cookies", "size": 30},
}
ROW_H, ROW_STEP, TOP = 104, 112, 12


def text(name, value, size, colour, rect, align=4, style=1):
    return {"name": name, "rect": rect,
            "components": [{"type": "Text", "text": value, "fontSize": size, "fontStyle": style, "alignment": align,
                            "horizontalOverflow": 1, "verticalOverflow": 1, "color": colour,
                            "raycastTarget": False}]}


def image(name, sprite, rect, raycast=False):
    return {"name": name, "rect": rect,
            "components": [{"type": "Image", "sprite": sprite, "preserveAspect": True, "raycastTarget": raycast}]}


def row_rect(i):
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
            "position": [0, -(TOP + i * ROW_STEP)], "size": [500, ROW_H]}


def rows(ids, t):
    out = []
    goal_rect = {"position": [40, 4], "size": [300, 60]}
    for i, n in enumerate(ids):
        on = {"name": f"Button{n}_on", "active": i == 0, "rect": row_rect(i),
              "components": [{"type": "Image", "sprite": "Resources/Textures/mission_row"},
                             {"type": "KelUIButton", "_buttonName": f"Button{n}_on", "m_SoundType": "Ok"},
                             {"type": "KelUIEventSendMessage", "m_Key": "Mission", "m_Message": str(n)},
                             {"type": "KelUIEventChangeUI", "m_ChangePrefab": "Resources/Prefabs/InGame/InGame"}],
              "children": [text("No", str(n), 36, "#ffffff", {"position": [-196, 6], "size": [68, 60]}),
                           text("Goal", t["goal"], t["size"], "#6b3a1c", goal_rect, align=3),
                           image("check_clear", "Resources/Textures/check_clear",
                                 {"position": [146, 4], "size": [64, 64]})]}
        off = {"name": f"Button{n}_off", "active": i != 0, "rect": row_rect(i),
               "components": [{"type": "Image", "sprite": "Resources/Textures/mission_row_locked",
                               "raycastTarget": False}],
               "children": [image("lock", "Resources/Textures/lock", {"position": [-196, 4], "size": [46, 52]}),
                            text("No", str(n), 22, "#7a6a5c", {"position": [-150, -24], "size": [40, 30]}),
                            text("Goal", t["goal"], t["size"], "#8c7c6e", goal_rect, align=3)]}
        out += [on, off]
    return out


def screen(ids, t):
    full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    content_h = TOP * 2 + (len(ids) - 1) * ROW_STEP + ROW_H
    return {
        "name": "Mission", "rect": full, "components": [{"type": "Mission"}],
        "children": [
            image("Back", "Resources/Textures/bg_mission", full),
            image("Header", "Resources/Textures/mission_header",
                  {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "position": [0, -12],
                   "size": [560, 110]}),
            text("TitleText", t["title"], 52, "#e0703a",
                 {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "position": [6, -64], "size": [360, 70]}),
            {"name": "ButtonBack",
             "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "position": [-208, -66], "size": [120, 80]},
             "components": [{"type": "Image", "sprite": "Resources/Textures/button_back"},
                            {"type": "KelUIButton", "_buttonName": "ButtonBack", "m_SoundType": "Cancel"},
                            {"type": "KelUIEventChangeUI", "m_ChangePrefab": "Resources/Prefabs/Title/Title"}],
             "children": [text("Label", t["back"], 26, "#ffffff", {"position": [0, 4], "size": [120, 70]})]},
            {"name": "Scroll View", "rect": {"position": [0, -66], "size": [540, 860]},
             "components": [{"type": "ScrollRect"}],
             "children": [{"name": "Viewport", "rect": full,
                           "children": [{"name": "Content",
                                         "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                  "size": [0, content_h]},
                                         "children": rows(ids, t)}]}]},
        ]}


def main():
    with open(TABLE, newline="", encoding="utf-8") as f:
        reader = csv.reader(f)
        header = [h.split(":")[0] for h in next(reader)]
        ids = [int(r[header.index("mission_id")]) for r in reader if r]
    for suffix, t in TEXTS.items():
        path = os.path.join(OUT, f"Mission{suffix}.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(screen(ids, t), f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
