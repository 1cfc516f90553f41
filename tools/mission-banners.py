#!/usr/bin/env python3
"""Writes the mission finish banners "Finish_win" and "Finish_lose" (Japanese plain, English
"_eng") under assets/Resources/Prefabs/Mission/:

    tools/mission-banners.py"""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../assets/Resources/Prefabs/Mission")

TEXTS = {
    "": {"win": "クリア！", "win_sub": "ぜんぶ のせきった！", "lose": "しっぱい…", "lose_sub": "クッキーが おちちゃった",
         "retry": "もう一回", "list": "ミッション", "size": 76, "btn": 32},
    "_eng": {"win": "CLEAR!", "win_sub": "Every cookie stayed on!", "lose": "OH NO...",
             "lose_sub": "A cookie fell off", "retry": "RETRY", "list": "MISSIONS", "size": 88, "btn": 30},
}


def text(name, value, size, colour, rect):
    return {"name": name, "rect": rect,
            "components": [{"type": "Text", "text": value, "fontSize": size, "fontStyle": 1, "alignment": 4,
                            "horizontalOverflow": 1, "verticalOverflow": 1, "color": colour,
                            "raycastTarget": False}]}


def button(name, sprite, key, label, size, rect, children=()):
    return {"name": name, "rect": rect,
            "components": [{"type": "Image", "sprite": "Resources/Textures/" + sprite},
                           {"type": "KelUIButton", "_buttonName": name, "m_SoundType": "Ok"},
                           {"type": "KelUIEventSendMessage", "m_Key": key, "m_Message": "1"}],
            "children": [text("Label", label, size, "#ffffff", {"position": [0, 4], "size": [220, 88]})] +
            list(children)}


def banner(win, t):
    full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}
    # The retry button rides on "ButtonToResult" so the banner reveals both at once.
    retry = button("ButtonRetry", "button_orange", "ReStart", t["retry"], t["btn"],
                   {"position": [-250, 0], "size": [220, 88]})
    leave = button("ButtonToResult", "button_green", "ReturnTitle", t["list"], t["btn"],
                   {"position": [125, -130], "size": [220, 88]}, [retry])
    head = t["win"] if win else t["lose"]
    sub = t["win_sub"] if win else t["lose_sub"]
    return {
        "name": "Finish_win" if win else "Finish_lose", "rect": full,
        "components": [{"type": "Finish"},
                       {"type": "ClipAnimation", "clip": "Resources/Anim/Screens/finish_in", "playAutomatically": True}],
        "children": [
            {"name": "Shade", "rect": full,
             "components": [{"type": "Image", "color": "#3a1f0e55", "raycastTarget": True}]},
            {"name": "Banner", "rect": {"position": [0, 120], "size": [520, 240]},
             "components": [{"type": "Image", "sprite": "Resources/Textures/panel", "raycastTarget": False}],
             "children": [
                 {"name": "Ribbon", "rect": {"position": [0, 112], "size": [300, 96]},
                  "components": [{"type": "Image", "sprite": "Resources/Textures/" +
                                  ("banner_win" if win else "banner_lose"), "preserveAspect": True,
                                  "raycastTarget": False}]},
                 text("Text", head, t["size"], "#e0703a" if win else "#7a6a5c",
                      {"position": [0, 18], "size": [480, 110]}),
                 text("Sub", sub, 28, "#6b3a1c", {"position": [0, -66], "size": [480, 40]})]},
            leave,
        ]}


def main():
    for suffix, t in TEXTS.items():
        for win in (True, False):
            name = ("Finish_win" if win else "Finish_lose") + suffix
            with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
                json.dump(banner(win, t), f, ensure_ascii=False, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
