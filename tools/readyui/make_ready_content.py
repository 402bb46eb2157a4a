#!/usr/bin/python3
"""Writes the paddock scene's content: the "readyui" page templates, the "Ready" game scene and the
per-stadium paddock loop, minimap template and minimap picture.

The pages repeat one layout many times (12 runners, 24 exacta toggles, 156 odds cells, 12 horse rows),
so they are written from this script rather than by hand; change the layout here and run it again:

    tools/readyui/make_ready_content.py
    tools/readyui/make_ready_content.py --check    # fails when a committed file differs from it

The results are committed; the build only checks and packs them. Needs Debian's python3-cairo for the
minimap pictures; the grade badges come from tools/lookkit/draw_grade_badges.py.
"""

import filecmp
import json
import math
import pathlib
import sys
import tempfile

import cairo

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
LANES = 12

WHITE = "#F4F6F8"
MUTED = "#A9B4C2"
GOLD = "#F2C14E"
DIA = "#52C7E8"
PANEL = "#1F2B3B"
DARK = "#141E2A"
SLATE = "#4A5568"
GREEN = "#2E9150"
RED = "#8F2C3B"

# UI text rows (content/localization/ROWS.md).
ROW = {"Paddock": 10, "Betting": 11, "Horses": 12, "Odds": 13, "Win": 41, "Show": 42, "Quinella": 43,
       "Exacta": 44, "Track": 45, "Straight": 46, "Curve": 47, "Round": 48, "Stadium": 49, "Jockey": 50,
       "Weight": 51, "PlaceBet": 53, "Clear": 54, "Close": 56, "Guide": 30, "Rank": 36, "Stake": 83,
       "Add": 84, "Name": 103}


# --- object-tree helpers -------------------------------------------------------------------------

def rect(x, y, w, h):
    """A rectangle placed from its parent's top-left corner, y downwards (screen-like)."""
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                "anchoredPosition": [x, -y], "sizeDelta": [w, h]}}


def fill():
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}


def sized(w, h):
    return {"type": "RectTransform", "fields": {"sizeDelta": [w, h]}}


def obj(name, components, children=None, oid=None, active=None):
    node = {"name": name, "components": components}
    if oid:
        node["id"] = oid
    if active is not None:
        node["active"] = active
    if children:
        node["children"] = children
    return node


def image(sprite=None, color=None, border=None, raycast=None, oid=None):
    fields = {}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    if border:
        fields["border"] = border
    if color:
        fields["color"] = color
    if raycast is not None:
        fields["raycastTarget"] = raycast
    component = {"type": "Image", "fields": fields}
    if oid:
        component["id"] = oid
    return component


def panel(oid=None):
    return image("LookPanel", border=[16, 16, 16, 16], oid=oid)


def round_tint(color, oid=None):
    return image("LookRound", color=color, border=[12, 12, 12, 12], oid=oid)


def text(value="", size=22, align=4, color=WHITE, oid=None):
    component = {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": color,
                                            "raycastTarget": False}}
    if oid:
        component["id"] = oid
    return component


def label(name, x, y, w, h, value="", size=22, align=3, color=WHITE, oid=None, row=None):
    components = [rect(x, y, w, h), text(value, size, align, color)]
    if row is not None:
        components.append({"type": "UITextLocalizationController", "fields": {"_localIndex": row}})
    return obj(name, components, oid=oid)


def call(target, operation, component=None, argument=None):
    """An event call on the object with id `target` (optionally on its component of that type)."""
    event = {"object": target, "operation": operation}
    if component:
        event["component"] = component
    if argument is not None:
        event["argument"] = argument
    return event


def button(name, x, y, w, h, calls, caption="", row=None, look="LookButtonNeutral", size=22, oid=None,
           caption_id=None, color=None):
    background = image(look, border=[12, 12, 12, 12], color=color)
    label_node = label("Label", 0, 0, w, h, caption, size, 4, oid=caption_id, row=row)
    label_node["components"][0] = fill()
    return obj(name, [rect(x, y, w, h), background, {"type": "Button", "events": {"onClick": calls}}],
               [label_node], oid=oid)


def toggle(name, x, y, w, h, calls, caption, oid=None, group=None, kind="Toggle", is_on=False, size=20,
           row=None):
    check_id = f"{oid or name}Check"
    fields = {"isOn": is_on, "graphic": {"component": check_id}}
    if group:
        fields["group"] = {"object": group}
    caption_node = label("Label", 0, 0, w, h, caption, size, 4, row=row)
    caption_node["components"][0] = fill()
    component = {"type": kind, "fields": fields, "events": {"onValueChanged": calls}}
    return obj(name, [rect(x, y, w, h), round_tint(SLATE), component],
               [obj("Check", [fill(), round_tint(GREEN, oid=check_id)]), caption_node], oid=oid)


def write(path, tree):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(tree, indent=1, ensure_ascii=False) + "\n")


# --- top bar and side buttons ------------------------------------------------------------------

def topbar():
    sub = "topbarRoot"
    children = [
        obj("Bar", [rect(0, 0, 1280, 72), image("LookPanel", border=[16, 16, 16, 16])]),
        obj("Back", [rect(24, 8, 56, 56), image("LookButtonNeutral", border=[12, 12, 12, 12]),
                     {"type": "Button", "events": {"onClick": [call(sub, "OnBackPage", "ReadyTopbarSubscriber")]}}],
            [obj("Icon", [sized(40, 40), image("LookIconBack", color=WHITE, raycast=False)])]),
        obj("Tabs", [rect(96, 8, 312, 56), {"type": "ToggleGroup", "id": "tabGroup"}], [
            toggle("PaddockTab", 0, 0, 152, 56, [call(sub, "OnPaddockPage", "ReadyTopbarSubscriber")], "Paddock", oid="paddockTab",
                   group="tabs", is_on=True, size=20, row=ROW["Paddock"]),
            toggle("BettingTab", 160, 0, 152, 56, [call(sub, "OnBettingPage", "ReadyTopbarSubscriber")], "Betting", oid="bettingTab",
                   group="tabs", size=20, row=ROW["Betting"]),
        ], oid="tabs"),
        obj("Countdown", [rect(424, 12, 120, 48), round_tint(GREEN)], [
            label("RemainTime", 0, 0, 120, 48, "00:00", 28, 4, oid="remainTime"),
        ]),
        obj("GoldIcon", [rect(872, 16, 40, 40), image("LookCoin", raycast=False)]),
        label("Gold", 912, 12, 132, 48, "0", 24, 5, GOLD, oid="gold"),
        obj("DiaIcon", [rect(1056, 16, 40, 40), image("LookGem", raycast=False)]),
        label("Dia", 1096, 12, 88, 48, "0", 24, 5, DIA, oid="dia"),
        button("Guide", 1196, 8, 60, 56, [call(sub, "OnGuide", "ReadyTopbarSubscriber")], "?", size=28),
    ]
    # The tab toggles name their group by object id; the group component sits on "Tabs".
    tree = obj("ReadyTopbar", [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "ReadyTopbarSubscriber", "fields": {
            "_goldText": {"object": "gold"}, "_diaText": {"object": "dia"},
            "_remainTimeText": {"object": "remainTime"}}},
    ], children)
    tree["id"] = sub
    return tree


def slide_buttons():
    return obj("SlideButton", [fill(), {"type": "ReadySideController"}], [
        button("HorseListButton", 560, 12, 148, 48, [call("sideRoot", "OnHorseList", "ReadySideController")],
               "Horses", row=ROW["Horses"], look="LookButtonNeutral", size=18),
        button("OddsButton", 716, 12, 148, 48, [call("sideRoot", "OnBettingStatus", "ReadySideController")],
               "Odds", row=ROW["Odds"], look="LookButtonNeutral", size=18),
    ], oid="sideRoot")


# --- paddock page ------------------------------------------------------------------------------

def stat_block(prefix, names, x, y, ids):
    nodes = []
    for i, (name, key) in enumerate(names):
        cx = x + i * 92
        nodes.append(label(f"{prefix}{name}Name", cx, y, 88, 24, name, 18, 4, MUTED))
        nodes.append(label(f"{prefix}{name}", cx, y + 24, 88, 32, "0", 26, 4, WHITE, oid=ids[key]))
    return nodes


def rate_row(name, caption, x, y, text_id, slider_id, row=None):
    return [
        label(f"{name}Caption", x, y, 120, 28, caption, 18, 3, MUTED, row=row),
        obj(f"{name}Bar", [rect(x + 124, y + 6, 220, 16), image("LookBarTrack", border=[8, 8, 8, 8]),
                           {"type": "Slider", "fields": {"minValue": 0, "maxValue": 1, "value": 0,
                                                         "fillRect": {"object": f"{slider_id}Fill"}}}],
            oid=slider_id, children=[obj("Fill", [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1],
                                                                "sizeDelta": [0, 0]}},
                          image("LookBarFill", border=[8, 8, 8, 8], raycast=False)], oid=f"{slider_id}Fill")]),
        label(f"{name}Value", x + 350, y, 70, 28, "0%", 18, 5, WHITE, oid=text_id),
    ]


def rank_row(name, x, y, count, prefix):
    nodes = [label(f"{name}Caption", x, y, 120, 28, "Rank", 18, 3, MUTED, row=ROW["Rank"])]
    for i in range(count):
        nodes.append(obj(f"{name}{i + 1}", [rect(x + 124 + i * 58, y, 52, 28), round_tint(SLATE)],
                         [label("Value", 0, 0, 52, 28, "-", 18, 4, WHITE, oid=f"{prefix}{i}")]))
    return nodes


def paddock_page():
    ids = {k: k for k in ["con", "str", "agl", "sta", "weight"]}
    card = [
        obj("CardPanel", [rect(0, 0, 492, 616), panel()]),
        obj("Grade", [rect(20, 16, 56, 56), image(color="#00000000", raycast=False, oid="gradeImage")]),
        label("HorseName", 88, 12, 300, 40, "", 30, 3, WHITE, oid="horseName"),
        label("HorseOrder", 88, 50, 120, 28, "No.1", 20, 3, GOLD, oid="horseOrder"),
        label("HorseStyle", 214, 50, 200, 28, "", 20, 3, MUTED, oid="horseStyle"),
        obj("Left", [rect(396, 20, 40, 48), image("LookButtonNeutral", border=[12, 12, 12, 12]),
                     {"type": "Button", "events": {"onClick": [call("paddockRoot", "OnHorseLeftButton",
                                                                    "PaddockSubscriber")]}}],
            [label("Label", 0, 0, 40, 48, "<", 28, 4)]),
        obj("Right", [rect(440, 20, 40, 48), image("LookButtonNeutral", border=[12, 12, 12, 12]),
                      {"type": "Button", "events": {"onClick": [call("paddockRoot", "OnHorseRightButton",
                                                                     "PaddockSubscriber")]}}],
            [label("Label", 0, 0, 40, 48, ">", 28, 4)]),
    ]
    card += stat_block("Horse", [("CON", "con"), ("STR", "str"), ("AGL", "agl"), ("STA", "sta"),
                                 ("KG", "weight")], 16, 90, ids)
    card += rank_row("HorseRank", 20, 160, 5, "horseRank")
    card += rate_row("HorseWin", "Win", 20, 196, "horseWinText", "horseWinSlider", ROW["Win"])
    card += rate_row("HorseQuin", "Quinella", 20, 228, "horseQuinText", "horseQuinSlider", ROW["Quinella"])
    card += rate_row("HorseShow", "Show", 20, 260, "horseShowText", "horseShowSlider", ROW["Show"])
    card.append(label("JockeyHeading", 20, 306, 300, 32, "Jockey", 26, 3, WHITE, row=ROW["Jockey"]))
    card += stat_block("Jockey", [("TNC", "tnc"), ("BLC", "blc"), ("RFX", "rfx")], 16, 344,
                       {"tnc": "tnc", "blc": "blc", "rfx": "rfx"})
    card += rank_row("JockeyRank", 20, 414, 5, "jockeyRank")
    card += rate_row("JockeyWin", "Win", 20, 450, "jockeyWinText", "jockeyWinSlider", ROW["Win"])
    card += rate_row("JockeyQuin", "Quinella", 20, 482, "jockeyQuinText", "jockeyQuinSlider", ROW["Quinella"])
    card += rate_row("JockeyShow", "Show", 20, 514, "jockeyShowText", "jockeyShowSlider", ROW["Show"])

    facts = [obj("FactsPanel", [rect(0, 0, 716, 180), panel()]),
             label("StadiumName", 20, 12, 420, 40, "", 30, 3, WHITE, oid="stadiumName")]
    for i, (key, caption) in enumerate([("round", "Round"), ("track", "Track"), ("straight", "Straight"),
                                        ("curve", "Curve")]):
        facts.append(label(f"{caption}Caption", 16 + i * 106, 64, 104, 26, caption, 16, 4, MUTED, row=ROW[caption]))
        facts.append(label(caption, 16 + i * 106, 92, 104, 40, "-", 28, 4, WHITE, oid=key))
    facts.append(obj("Minimap", [rect(444, 12, 256, 156), round_tint(DARK)], oid="minimap"))

    grades = [{"asset": f"Grade{g}"} for g in "SABCD"]
    subscriber = {"type": "PaddockSubscriber", "fields": {
        "_gradeTextures": grades, "_horseGradeImage": {"component": "gradeImage"},
        "_horseNameText": {"object": "horseName"}, "_horseOrderText": {"object": "horseOrder"},
        "_horseConText": {"object": "con"}, "_horseStrText": {"object": "str"},
        "_horseAglText": {"object": "agl"}, "_horseStaText": {"object": "sta"},
        "_horseWeightText": {"object": "weight"}, "_horseStyleText": {"object": "horseStyle"},
        "_horseRankTexts": [{"object": f"horseRank{i}"} for i in range(5)],
        "_horseWinWinningRateText": {"object": "horseWinText"},
        "_horseWinWinningRateSlider": {"object": "horseWinSlider"},
        "_horseQuinWinningRateText": {"object": "horseQuinText"},
        "_horseQuinWinningRateSlider": {"object": "horseQuinSlider"},
        "_horseShowWinningRateText": {"object": "horseShowText"},
        "_horseShowWinningRateSlider": {"object": "horseShowSlider"},
        "_jockeyTncText": {"object": "tnc"}, "_jockeyBlcText": {"object": "blc"},
        "_jockeyRfxText": {"object": "rfx"},
        "_jockeyRankTexts": [{"object": f"jockeyRank{i}"} for i in range(5)],
        "_jockeyWinWinningRateText": {"object": "jockeyWinText"},
        "_jockeyWinWinningRateSlider": {"object": "jockeyWinSlider"},
        "_jockeyQuinWinningRateText": {"object": "jockeyQuinText"},
        "_jockeyQuinWinningRateSlider": {"object": "jockeyQuinSlider"},
        "_jockeyShowWinningRateText": {"object": "jockeyShowText"},
        "_jockeyShowWinningRateSlider": {"object": "jockeyShowSlider"},
        "_roundText": {"object": "round"}, "_trackText": {"object": "track"},
        "_straightText": {"object": "straight"}, "_curveText": {"object": "curve"},
        "_stadiumNameText": {"object": "stadiumName"}, "_minimapAnchor": {"object": "minimap"},
        "_horseImage": {"object": "horseImage"}, "_horseSpeed": 1.1}}
    return obj("PaddockPage", [fill(), subscriber], [
        obj("Card", [rect(24, 88, 492, 616)], card),
        obj("HorseView", [rect(540, 88, 716, 420), panel()], [
            obj("HorseImage", [rect(8, 8, 700, 404), {"type": "RawImage", "id": "horseImageRaw",
                                                         "fields": {"raycastTarget": False}}], oid="horseImage"),
        ]),
        obj("Facts", [rect(540, 524, 716, 180)], facts),
    ], oid="paddockRoot")


# --- betting page ------------------------------------------------------------------------------

def betting_page():
    sub = "bettingRoot"
    page_calls = lambda op, arg=None: [call(sub, op, "BettingSubscriber", arg)]
    runners = [obj("RunnersPanel", [rect(0, 0, 600, 500), panel()]),
               label("LaneHeading", 16, 8, 60, 28, "No.", 18, 4, MUTED),
               label("WinHeading", 348, 8, 112, 28, "Win", 18, 4, MUTED, row=ROW["Win"]),
               label("ShowHeading", 472, 8, 112, 28, "Show", 18, 4, MUTED, row=ROW["Show"])]
    for lane in range(1, LANES + 1):
        y = 40 + (lane - 1) * 38
        runners.append(obj(f"Lane{lane:02d}", [rect(12, y, 576, 36)], [
            obj("Chip", [rect(4, 3, 52, 30), image("LookChip", border=[14, 14, 14, 14], color=SLATE,
                                                   oid=f"chip{lane}")],
                [label("Number", 0, 0, 52, 30, str(lane), 20, 4, WHITE, oid=f"chipText{lane}")]),
            label("Name", 68, 0, 260, 36, "-", 22, 3, WHITE, oid=f"name{lane}"),
            button("WinButton", 336, 2, 112, 32, page_calls("OnWinButton", lane), "99.9", size=20,
                   caption_id=f"winOdds{lane}", oid=f"win{lane}"),
            button("ShowButton", 460, 2, 112, 32, page_calls("OnShowButton", lane), "99.9", size=20,
                   caption_id=f"showOdds{lane}", oid=f"show{lane}"),
        ]))

    def lane_toggles(row_name, prefix, kind, handler, other=None):
        nodes = []
        for lane in range(1, LANES + 1):
            calls = page_calls(handler)
            if other:
                # A lane taken in this row cannot be taken in the other.
                calls.append(call(f"{other}{lane}", "TurnOFFON", "ExactToggle"))
            nodes.append(toggle(f"{row_name}{lane:02d}", (lane - 1) * 48, 0, 44, 40, calls, str(lane),
                                oid=f"{prefix}{lane}", kind=kind, group=f"{prefix}Group" if kind == "ExactToggle"
                                else None))
        return nodes

    pickers = [
        obj("PickerPanel", [rect(0, 0, 616, 500), panel()]),
        label("StakeCaption", 20, 12, 140, 48, "Stake", 22, 3, MUTED, row=ROW["Stake"]),
        obj("Stake", [rect(160, 12, 300, 48)], [
            button("Minus", 0, 0, 56, 48, page_calls("OnMinus"), "-", size=30),
            obj("ValueBox", [rect(64, 0, 172, 48), image("LookField", border=[10, 10, 10, 10])],
                [label("Value", 0, 0, 160, 48, "0", 26, 5, GOLD, oid="stake")]),
            button("Plus", 244, 0, 56, 48, page_calls("OnPlus"), "+", size=30),
        ]),
        label("QuinellaCaption", 20, 76, 300, 28, "Quinella", 22, 3, WHITE, row=ROW["Quinella"]),
        obj("Quinella", [rect(20, 108, 620, 100)], [
            obj("Toggles", [rect(0, 0, 620, 40)], lane_toggles("Quin", "quin", "Toggle", "OnQuinToggle"),
                oid="quinRoot"),
            label("Numbers", 0, 50, 120, 40, "", 26, 3, GOLD, oid="quinNumbers"),
            button("Add", 440, 48, 136, 44, page_calls("OnQuinButton"), "Add", row=ROW["Add"],
                   look="LookButtonConfirm", oid="quinAdd"),
        ]),
        label("ExactaCaption", 20, 216, 300, 28, "Exacta", 22, 3, WHITE, row=ROW["Exacta"]),
        obj("Exacta", [rect(20, 248, 620, 150)], [
            obj("First", [rect(0, 0, 620, 40), {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}],
                lane_toggles("First", "first", "ExactToggle", "OnExactFirstToogle", other="second"),
                oid="firstGroup"),
            obj("Second", [rect(0, 48, 620, 40), {"type": "ToggleGroup", "fields": {"allowSwitchOff": True}}],
                lane_toggles("Second", "second", "ExactToggle", "OnExactSecondToogle", other="first"),
                oid="secondGroup"),
            label("Numbers", 0, 98, 120, 40, "", 26, 3, GOLD, oid="exactNumbers"),
            button("Add", 440, 96, 136, 44, page_calls("OnExactButton"), "Add", row=ROW["Add"],
                   look="LookButtonConfirm", oid="exactAdd"),
        ]),
        button("Reset", 136, 428, 200, 56, page_calls("OnReset"), "Clear bets", row=ROW["Clear"],
               look="LookButtonCancel"),
        button("Bet", 352, 428, 240, 56, page_calls("OnBet"), "Place bet", row=ROW["PlaceBet"],
               look="LookButtonConfirm"),
    ]
    lines = []
    for n in range(8):
        # Placed where the layout group would put them: the list takes its lines' places when it starts.
        line_rect = {"type": "RectTransform", "fields": {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5],
                                                         "anchoredPosition": [88 + n * 184, 0], "sizeDelta": [176, 104]}}
        lines.append(obj(f"Line{n}", [line_rect, image("LookRound", color=WHITE, border=[12, 12, 12, 12],
                                                              oid=f"lineBg{n}"),
                                       {"type": "BettingBoxSubscriber", "fields": {
                                           "_backgroundImage": {"component": f"lineBg{n}"},
                                           "_ticketTypeText": {"object": f"type{n}"},
                                           "_firstNumberText": {"object": f"first{n}No"},
                                           "_secondNumberText": {"object": f"second{n}No"},
                                           "_oddsText": {"object": f"odds{n}"},
                                           "_bettingGoldText": {"object": f"gold{n}"},
                                           "_cancelButton": {"object": f"cancel{n}"}}}], [
            label("Type", 10, 6, 120, 24, "", 18, 3, DARK, oid=f"type{n}"),
            label("First", 10, 32, 76, 28, "", 20, 3, DARK, oid=f"first{n}No"),
            label("Second", 88, 32, 76, 28, "", 20, 3, DARK, oid=f"second{n}No"),
            label("Odds", 10, 66, 70, 30, "", 20, 3, "#2E6F40", oid=f"odds{n}"),
            label("Stake", 80, 66, 86, 30, "", 20, 5, "#8A6410", oid=f"gold{n}"),
            obj("Cancel", [rect(138, 4, 32, 32), image("LookButtonCancel", border=[12, 12, 12, 12]),
                           {"type": "Button", "events": {"onClick": [call(f"line{n}", "OnCancel",
                                                                          "BettingBoxSubscriber")]}}],
                [obj("Icon", [sized(24, 24), image("LookIconClose", color=WHITE, raycast=False)])],
                oid=f"cancel{n}"),
        ], oid=f"line{n}"))
    strip = obj("Tickets", [rect(24, 604, 1232, 112), panel(),
                            {"type": "HorizontalScrollController", "id": "scroll", "fields": {
                                "content": {"object": "ticketContent"}, "viewport": {"object": "ticketView"},
                                "horizontal": True, "vertical": False}}], [
        obj("Viewport", [rect(4, 4, 1224, 104), {"type": "RectMask2D"}], [
            obj("Content", [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1],
                                                                  "pivot": [0, 0.5], "sizeDelta": [0, 0]}},
                            {"type": "HorizontalLayoutGroup", "fields": {"spacing": 8}}], lines,
                oid="ticketContent"),
        ], oid="ticketView"),
    ])
    subscriber = {"type": "BettingSubscriber", "fields": {
        "_bettingGoldText": {"object": "stake"},
        "_winOddsTexts": [{"object": f"winOdds{l}"} for l in range(1, LANES + 1)],
        "_showOddsTexts": [{"object": f"showOdds{l}"} for l in range(1, LANES + 1)],
        "_winButtons": [{"object": f"win{l}"} for l in range(1, LANES + 1)],
        "_showButtons": [{"object": f"show{l}"} for l in range(1, LANES + 1)],
        "_runnerNameTexts": [{"object": f"name{l}"} for l in range(1, LANES + 1)],
        "_runnerChipImages": [{"component": f"chip{l}"} for l in range(1, LANES + 1)],
        "_runnerChipTexts": [{"object": f"chipText{l}"} for l in range(1, LANES + 1)],
        "_quinRoot": {"object": "quinRoot"}, "_quinNumbersText": {"object": "quinNumbers"},
        "_quinOddsText": {"object": "quinOdds"}, "_quinButton": {"object": "quinAdd"},
        "_exactFirstRoot": {"object": "firstGroup"}, "_exactSecondRoot": {"object": "secondGroup"},
        "_exactNumberText": {"object": "exactNumbers"}, "_exactOddsText": {"object": "exactOdds"},
        "_exactButton": {"object": "exactAdd"}, "_scrollCtrl": {"component": "scroll"}}}
    # A picker's odds sit beside its add button and hide with it.
    for node in walk(obj("", [], pickers)):
        if node.get("id") == "quinAdd":
            node["children"].append(label("Odds", -330, 0, 140, 44, "", 26, 3, WHITE, oid="quinOdds"))
        if node.get("id") == "exactAdd":
            node["children"].append(label("Odds", -330, 0, 140, 44, "", 26, 3, WHITE, oid="exactOdds"))
    page = obj("BettingPage", [fill(), subscriber], [
        obj("Runners", [rect(24, 88, 600, 500)], runners),
        obj("Pickers", [rect(640, 88, 616, 500)], pickers),
        strip,
    ], oid="bettingRoot")
    # Start with the add buttons and picker texts hidden.
    for node in walk(page):
        if node.get("id") in ("quinAdd", "exactAdd"):
            node["active"] = False
    return page


def walk(node):
    yield node
    for child in node.get("children", []):
        yield from walk(child)


# --- odds board ----------------------------------------------------------------------------------

def cell(name, x, y, w, h, n):
    return obj(name, [rect(x, y, w, h), round_tint(SLATE),
                      {"type": "BettingStatusElementSubscriber", "fields": {
                          "_oddsText": {"object": f"{n}Odds"}, "_goldText": {"object": f"{n}Gold"}}}], [
        # The odds sit in the middle of the cell; the player's own stake, when there is one, under them.
        label("Odds", 0, 0, w, h, "99.9", 17, 4, WHITE, oid=f"{n}Odds"),
        label("Gold", 0, h - 13, w, 12, "", 11, 4, GOLD, oid=f"{n}Gold"),
    ])


def betting_status_page():
    win = [cell(f"Win{l:02d}", 0, (l - 1) * 40, 76, 38, f"w{l}") for l in range(1, LANES + 1)]
    show = [cell(f"Show{l:02d}", 0, (l - 1) * 40, 76, 38, f"s{l}") for l in range(1, LANES + 1)]
    grid = []
    for s in range(1, LANES + 1):
        for f in range(1, LANES + 1):
            if f == s:
                continue
            grid.append(cell(f"Pair{s:02d}{f:02d}", (f - 1) * 58, (s - 1) * 40, 56, 38, f"p{s}_{f}"))
    heads = [label(f"Lane{l:02d}", 0, 64 + (l - 1) * 40, 40, 38, str(l), 18, 4, MUTED) for l in range(1, LANES + 1)]
    cols = [label(f"First{f:02d}", 228 + (f - 1) * 58, 36, 56, 26, str(f), 16, 4, MUTED) for f in range(1, LANES + 1)]
    content = obj("Content", [rect(24, 72, 1232, 632), panel()], [
        label("Title", 20, 8, 300, 30, "Odds", 26, 3, WHITE, row=ROW["Odds"]),
        label("WinHeading", 44, 36, 76, 26, "Win", 16, 4, MUTED, row=ROW["Win"]),
        label("ShowHeading", 130, 36, 76, 26, "Show", 16, 4, MUTED, row=ROW["Show"]),
        obj("Heads", [rect(0, 0, 40, 600)], heads),
        obj("Columns", [rect(0, 0, 1232, 64)], cols),
        obj("Win", [rect(44, 64, 76, 480)], win, oid="winRoot"),
        obj("Show", [rect(130, 64, 76, 480)], show, oid="showRoot"),
        obj("Grid", [rect(228, 64, 700, 480)], grid, oid="gridRoot"),
        obj("Switch", [rect(940, 8, 272, 48), {"type": "ToggleGroup", "id": "switchGroup"}], [
            toggle("QuinTab", 0, 0, 132, 48, [call("statusRoot", "OnQuin", "BettingStatusSubscriber")], "Quinella",
                   oid="quinTab", is_on=True, row=ROW["Quinella"]),
            toggle("ExactTab", 140, 0, 132, 48, [], "Exacta", oid="exactTab", row=ROW["Exacta"]),
        ], oid="switch"),
        button("Close", 1160, 576, 56, 48, [call("statusRoot", "OnClose", "BettingStatusSubscriber")], "",
               look="LookButtonCancel"),
    ], oid="statusContent")
    for t in content["children"][8]["children"]:
        for c in t["components"]:
            if c["type"] == "Toggle":
                c["fields"]["group"] = {"object": "switch"}
    close = content["children"][9]
    close["children"] = [obj("Icon", [sized(32, 32), image("LookIconClose", color=WHITE, raycast=False)])]
    return obj("BettingStatusPage", [fill(), {"type": "BettingStatusSubscriber", "fields": {
        "_contentTrans": {"object": "statusContent"}, "_hideTrans": {"object": "statusHide"}, "_speed": 2000,
        "_winRootObject": {"object": "winRoot"}, "_showRootObject": {"object": "showRoot"},
        "_quinExactRootObject": {"object": "gridRoot"}}}], [
        obj("Dim", [fill(), image(color="#00000080")]),
        content,
        obj("Hide", [rect(1304, 72, 1232, 632)], oid="statusHide"),
    ], oid="statusRoot")


# --- horse list ----------------------------------------------------------------------------------

def horse_list_page():
    columns = [("No.", 70, "order"), ("", 44, "grade"), ("Name", 220, "name"), ("Weight", 90, "weight"),
               ("", 130, "type"), ("CON", 60, "con"), ("STR", 60, "str"), ("AGL", 60, "agl"), ("STA", 60, "sta"),
               ("Win", 100, "win"), ("Quinella", 100, "quin"), ("Show", 100, "show")]
    rows_ui = {"Name": ROW["Name"], "Weight": ROW["Weight"], "Win": ROW["Win"], "Quinella": ROW["Quinella"],
               "Show": ROW["Show"]}
    head = []
    x = 16
    for caption, width, key in columns:
        head.append(label(f"Head_{key}", x, 0, width, 30, caption, 16, 4, MUTED, row=rows_ui.get(caption)))
        x += width + 4
    rows = []
    for r in range(LANES):
        y = r * 42
        cells = []
        x = 16
        for caption, width, key in columns:
            oid = f"r{r}_{key}"
            if key == "grade":
                # Transparent until a grade picture is set.
                cells.append(obj("Grade", [rect(x + 4, 3, 36, 36), image(color="#00000000", raycast=False, oid=oid)]))
            else:
                cells.append(label(key.capitalize(), x, 0, width, 42, "-", 20, 4 if key != "name" else 3,
                                   GOLD if key == "order" else WHITE, oid=oid))
            x += width + 4
        fields = {"_horseOrderText": "order", "_horseNameText": "name", "_horseGradeImage": "grade",
                  "_horseWeightText": "weight", "_horseTypeText": "type", "_horseConText": "con",
                  "_horseStrText": "str", "_horseAglText": "agl", "_horseStaText": "sta",
                  "_winWinningRateText": "win", "_quinWinningRateText": "quin", "_showWinningRateText": "show"}
        wiring = {name: ({"component": f"r{r}_{key}"} if key == "grade" else {"object": f"r{r}_{key}"})
                  for name, key in fields.items()}
        rows.append(obj(f"Row{r + 1:02d}", [rect(0, 32 + y, 1200, 40), round_tint("#26344A" if r % 2 else PANEL),
                                           {"type": "HorseInfoSubscriber", "fields": wiring}], cells))
    content = obj("Content", [rect(24, 72, 1232, 632), panel()], [
        label("Title", 20, 8, 400, 34, "Horses", 26, 3, WHITE, row=ROW["Horses"]),
        obj("Rows", [rect(16, 48, 1200, 540)], head + rows),
        button("Close", 1160, 8, 56, 40, [call("horsesRoot", "OnClose", "HorseInfoListSubscriber")], "",
               look="LookButtonCancel"),
    ], oid="horseContent")
    content["children"][2]["children"] = [obj("Icon", [sized(32, 32), image("LookIconClose", color=WHITE,
                                                                            raycast=False)])]
    return obj("HorseListPage", [fill(), {"type": "HorseInfoListSubscriber", "fields": {
        "_contentTrans": {"object": "horseContent"}, "_hideTrans": {"object": "horseHide"}, "_speed": 2000,
        "_gradeTextures": [{"asset": f"Grade{g}"} for g in "SABCD"]}}], [
        obj("Dim", [fill(), image(color="#00000080")]),
        content,
        obj("Hide", [rect(-1256, 72, 1232, 632)], oid="horseHide"),
    ], oid="horsesRoot")


# --- scenes, paddock loops and pictures ----------------------------------------------------------

def ready_scene():
    return {"scene": "Ready", "objects": [
        {"name": "Background", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "fields": {"referenceResolution": [1280, 720],
                                                                     "sortingOrder": -1}}],
         "children": [obj("Picture", [fill(), image(color=DARK, raycast=False)])]},
        {"name": "Canvas", "id": "canvas", "components": [
            {"type": "RectTransform"}, {"type": "Canvas", "fields": {"referenceResolution": [1280, 720]}}],
         "children": [
             obj("GuideRoot", [fill()], oid="guideRoot"),
             obj("MessageBoxRoot", [fill()], oid="messageBoxRoot"),
             obj("ErrorBoxRoot", [fill()], oid="errorBoxRoot"),
             obj("IndicatorRoot", [fill()], oid="indicatorRoot"),
         ]},
        {"name": "ReadyManager", "components": [
            {"type": "ReadyManager", "fields": {
                "_canvasTrans": {"object": "canvas"}, "_messageBoxRoot": {"object": "messageBoxRoot"},
                "_errorBoxRoot": {"object": "errorBoxRoot"}, "_guideRoot": {"object": "guideRoot"},
                "_indicatorObject": {"object": "indicatorRoot"}}},
            {"type": "ReadyNetworkManager", "fields": {"_indicatorRoot": {"object": "indicatorRoot"}}}]},
    ]}


def paddock_points(scale):
    """The loop: a straight along +x, a curve round the right end, back along -x, a curve round the left
    end, and a short straight that closes the loop at point 0."""
    half, far, depth = 10.0 * scale, 16.0 * scale, 5.0 * scale
    pts = [(-2 * scale, -depth), (half, -depth), (far, -depth), (far, depth), (half, depth), (-half, depth),
           (-far, depth), (-far, -depth), (-half, -depth), (-2 * scale, -depth)]
    kinds = [0, 1, 2, 3, 4, 1, 2, 3, 4, 5]
    return [{"PointType": k, "Position": [round(x, 3), 0, round(z, 3)]} for k, (x, z) in zip(kinds, pts)]


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u ** 3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t ** 3 * d for a, b, c, d in zip(p0, p1, p2, p3))


def loop_polyline(points):
    p = [(pt["Position"][0], pt["Position"][2]) for pt in points]
    line = [p[0], p[1]]
    line += [bezier(p[1], p[2], p[3], p[4], i / 24) for i in range(1, 25)]
    line.append(p[5])
    line += [bezier(p[5], p[6], p[7], p[8], i / 24) for i in range(1, 25)]
    line.append(p[9])
    return line


def draw_minimap(path, points):
    w, h = 256, 156
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    line = loop_polyline(points)
    xs = [x for x, _ in line]
    zs = [z for _, z in line]
    sx = (w - 48) / (max(xs) - min(xs))
    sz = (h - 48) / (max(zs) - min(zs))
    s = min(sx, sz)
    cx, cz = (max(xs) + min(xs)) / 2, (max(zs) + min(zs)) / 2
    to = lambda x, z: (w / 2 + (x - cx) * s, h / 2 - (z - cz) * s)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    for width, colour in ((18, (1, 1, 1, 0.9)), (14, (0.247, 0.561, 0.227, 1))):
        ctx.set_line_width(width)
        ctx.set_source_rgba(*colour)
        ctx.move_to(*to(*line[0]))
        for x, z in line[1:]:
            ctx.line_to(*to(x, z))
        ctx.close_path()
        ctx.stroke()
    # Where the walk starts, and which way it goes.
    x0, y0 = to(*line[0])
    ctx.set_source_rgba(0.949, 0.757, 0.306, 1)
    ctx.arc(x0, y0, 6, 0, 2 * math.pi)
    ctx.fill()
    x1, y1 = to(line[0][0] + 3, line[0][1])
    ctx.move_to(x1 + 8, y1)
    ctx.line_to(x1, y1 - 5)
    ctx.line_to(x1, y1 + 5)
    ctx.close_path()
    ctx.fill()
    path.parent.mkdir(parents=True, exist_ok=True)
    surface.write_to_png(str(path))


def main():
    ready = CONTENT / "readyui"
    write(ready / "ReadyTopbar.template.json", topbar())
    write(ready / "SlideButton.template.json", slide_buttons())
    write(ready / "PaddockPage.template.json", paddock_page())
    write(ready / "BettingPage.template.json", betting_page())
    write(ready / "BettingStatusPage.template.json", betting_status_page())
    write(ready / "HorseListPage.template.json", horse_list_page())
    write(CONTENT / "gamescene" / "Ready.scene.json", ready_scene())

    for n, scale in ((1, 1.0), (2, 1.2), (3, 1.4)):
        scene = f"Stadium_{n:02d}"
        folder = CONTENT / "map" / scene.lower()
        points = paddock_points(scale)
        # gallop-bundler builds the paddock scene "{scene}" (ring, rails, scenery) and the loop's minimap
        # ("{scene}_Minimap_Paddock") from these points.
        write(folder / f"{scene}_Paddock.asset.json", {"type": "PaddockAsset", "fields": {"TrackPoints": points}})


def check():
    global CONTENT
    committed = CONTENT
    with tempfile.TemporaryDirectory() as scratch:
        CONTENT = pathlib.Path(scratch)
        main()
        written = sorted(path.relative_to(scratch) for path in CONTENT.rglob("*") if path.is_file())
        stale = [str(path) for path in written
                 if not (committed / path).exists() or not filecmp.cmp(CONTENT / path, committed / path, shallow=False)]
    if stale:
        print("paddock content out of date (run tools/readyui/make_ready_content.py): " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(check() if "--check" in sys.argv[1:] else main())
