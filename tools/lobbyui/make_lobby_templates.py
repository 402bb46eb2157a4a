#!/usr/bin/env python3
"""Writes the lobby's page templates (content/lobbyui/{Topbar,MainPage,MailPage,PayoutPage}.template.json).

The layouts are computed here (a 1280x720 screen, the look kit's pictures and text styles), so a change
of spacing is one edit. Run by hand after a change; the JSON files are committed and checked by the
bundler like any other template. `--check` says whether the committed files are what it writes.
"""
import json
import os
import sys

from output_check import check_generator

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "lobbyui")
WHITE, MUTED, GOLD, DIA = "#f4f6f8", "#a9b4c2", "#f2c14e", "#52c7e8"
TOP_BAR = 96
MARGIN = 24
LEFT, CENTRE, RIGHT = 3, 4, 5  # middle-left, middle-centre, middle-right
UPPER_LEFT = 0


def rect(x, y, w, h):
    """A rectangle by its top-left corner inside the parent's top-left corner."""
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                "anchoredPosition": [x, -y], "sizeDelta": [w, h]}}


def fill(inset=0):
    return {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                "sizeDelta": [-2 * inset, -2 * inset]}}


def image(sprite=None, border=None, colour=None, raycast=True, cid=None, enabled=True):
    fields = {}
    if sprite:
        fields["sprite"] = {"asset": sprite}
    if border:
        fields["border"] = border
    if colour:
        fields["color"] = colour
    if not raycast:
        fields["raycastTarget"] = False
    comp = {"type": "Image", "fields": fields}
    if cid:
        comp["id"] = cid
    if not enabled:
        comp["enabled"] = False
    return comp


def text(value="", size=22, align=LEFT, colour=WHITE, cid=None):
    comp = {"type": "Text", "fields": {"text": value, "fontSize": size, "alignment": align, "color": colour,
                                       "raycastTarget": False}}
    if cid:
        comp["id"] = cid
    return comp


def obj(name, components, children=None, oid=None, active=True):
    node = {"name": name}
    if oid:
        node["id"] = oid
    if not active:
        node["active"] = False
    node["components"] = components
    if children:
        node["children"] = children
    return node


def label(name, row, x, y, w, h, size=22, align=CENTRE, colour=WHITE, oid=None):
    """A label showing row `row` of the UI text table."""
    return obj(name, [rect(x, y, w, h), text("", size, align, colour),
                      {"type": "UITextLocalizationController", "fields": {"_localIndex": row}}], oid=oid)


def value_text(name, x, y, w, h, size=22, align=LEFT, colour=WHITE, oid=None, value=""):
    return obj(name, [rect(x, y, w, h), text(value, size, align, colour)], oid=oid)


def call(target, component, operation, argument=None):
    event = {"object": target, "component": component, "operation": operation}
    if argument is not None:
        event["argument"] = argument
    return event


def button(name, x, y, w, h, sprite, events, children, oid=None, interactable=True):
    # The white rounded picture is tinted to a raised panel; the coloured buttons keep their own colour.
    tint = "#2e3e52" if sprite == "LookRound" else None
    comps = [rect(x, y, w, h), image(sprite, [12, 12, 12, 12], tint),
             {"type": "Button", "fields": {"interactable": interactable}, "events": {"onClick": events}}]
    return obj(name, comps, children, oid=oid)


def icon_button(name, x, y, size, icon, events, oid=None):
    return button(name, x, y, size, size, "LookButtonNeutral", events,
                  [obj("Icon", [fill(8), image(icon, colour=WHITE, raycast=False)])], oid=oid)


def badge(name, x, y, oid, counted=True):
    """A red dot; a counted one carries its white count, which the top bar fills and shows with the dot."""
    children = [value_text("Count", 0, 0, 20, 20, size=12, align=CENTRE, oid=oid + "Count")] if counted else None
    return obj(name, [rect(x, y, 20, 20), image("LookBadge", raycast=False, cid=oid + "Image")], children, oid=oid)


def panel(name, x, y, w, h, children, oid=None, components=None):
    return obj(name, [rect(x, y, w, h), image("LookPanel", [16, 16, 16, 16])] + (components or []), children,
               oid=oid)


def page_root(name, components, children):
    return obj(name, [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                           "sizeDelta": [0, 0]}}] + components, children)


# --- Top bar ---------------------------------------------------------------------------------------------

def tab(name, row, x, width, operation, on=False, badge_id=None, oid=None):
    children = [
        obj("Selected", [fill(), image("LookTabSelected", [12, 6, 12, 12], raycast=False)], oid=name + "Selected"),
        label("Label", row, 4, 0, width - 8, 56, size=18),
    ]
    if badge_id:
        children.append(badge("Badge", width - 22, 2, badge_id, counted=badge_id != "freeBadge"))
    comps = [rect(x, 20, width, 56), image("LookTab", [12, 6, 12, 12]),
             {"type": "Toggle", "fields": {"isOn": on, "group": {"object": "tabs"}, "graphic": {"object": name + "Selected"}},
              "events": {"onValueChanged": [call("topbar", "TopbarSubscriber", operation)]}}]
    return obj(name, comps, children, oid=oid)


def topbar():
    tabs_x = 516
    width, gap = 116, 4
    tabs = [
        tab("LobbyTab", 1, 0, width, "OnMainPage", on=True),
        tab("PayoutTab", 5, (width + gap) * 1, width, "OnPayoutPage", badge_id="payoutBadge"),
        tab("MailTab", 3, (width + gap) * 2, width, "OnMailPage", badge_id="mailBadge"),
        tab("ShopTab", 2, (width + gap) * 3, width, "OnShopPage", badge_id="freeBadge", oid="shopTab"),
        tab("FriendTab", 4, (width + gap) * 4, width, "OnFriendPage", badge_id="friendBadge"),
    ]
    tabs_width = 5 * width + 4 * gap
    children = [
        obj("Bar", [rect(0, 0, 1280, TOP_BAR), image("LookPanel", [16, 16, 16, 16])]),
        obj("Portrait", [rect(MARGIN, 16, 64, 64), {"type": "RawImage", "id": "portrait"},
                         {"type": "Button", "events": {"onClick": [call("topbar", "TopbarSubscriber", "OnPortraitSelect")]}}]),
        button("Profile", 96, 14, 148, 68, "LookRound", [call("topbar", "TopbarSubscriber", "OnMyDetail")],
               [value_text("NickName", 10, 6, 130, 32, size=22, oid="nickName"),
                label("Caption", 65, 10, 38, 130, 24, size=16, align=LEFT, colour=MUTED)]),
        button("Gold", 252, 22, 144, 52, "LookRound", [call("topbar", "TopbarSubscriber", "OnShopTab", 1)],
               [obj("Coin", [rect(8, 10, 32, 32), image("LookCoin", raycast=False)]),
                value_text("Amount", 40, 0, 96, 52, align=RIGHT, colour=GOLD, oid="gold")]),
        button("Dia", 404, 22, 104, 52, "LookRound", [call("topbar", "TopbarSubscriber", "OnShopTab", 0)],
               [obj("Gem", [rect(6, 10, 32, 32), image("LookGem", raycast=False)]),
                value_text("Amount", 38, 0, 58, 52, align=RIGHT, colour=DIA, oid="dia")]),
        obj("Tabs", [rect(tabs_x, 0, tabs_width, TOP_BAR), {"type": "ToggleGroup", "fields": {"allowSwitchOff": False}}],
            tabs, oid="tabs"),
        icon_button("Guide", tabs_x + tabs_width + 8, 24, 48, "LookIconTrophy", [call("topbar", "TopbarSubscriber", "OnGuide")]),
        icon_button("Settings", tabs_x + tabs_width + 62, 24, 48, "LookIconSettings",
                    [call("topbar", "TopbarSubscriber", "OnSetupPopup")]),
    ]
    # The guide button carries a "?" in place of an icon of its own.
    guide = children[-2]
    guide["children"] = [value_text("Mark", 0, 0, 48, 48, size=28, align=CENTRE, value="?")]
    root = obj("Topbar", [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                             "anchoredPosition": [0, 0], "sizeDelta": [0, TOP_BAR]}},
        {"type": "TopbarSubscriber", "fields": {
            "_goldText": {"object": "gold"}, "_diaText": {"object": "dia"}, "_nickNameText": {"object": "nickName"},
            "_payoutNoticeImage": {"component": "payoutBadgeImage"}, "_mailNoticeImage": {"component": "mailBadgeImage"},
            "_freeNoticeImage": {"component": "freeBadgeImage"}, "_friendNoticeImage": {"component": "friendBadgeImage"},
            "_payoutNoticeCountText": {"object": "payoutBadgeCount"}, "_mailNoticeCountText": {"object": "mailBadgeCount"},
            "_friendNoticeCountText": {"object": "friendBadgeCount"},
            "_shopToggle": {"object": "shopTab"}, "_portraitImage": {"component": "portrait"}}}],
        children, oid="topbar")
    return root


# --- Main page -------------------------------------------------------------------------------------------

CARD_W, CARD_H, CARD_GAP = 384, 476, 24


def stadium_card(k):
    p = "s%d" % k
    pad = 12
    inner = CARD_W - 2 * pad
    children = [
        obj("Picture", [rect(pad, pad, inner, 200), {"type": "RawImage", "id": p + "Picture", "fields": {"raycastTarget": False}}]),
        value_text("Name", pad + 4, 224, inner - 8, 40, size=28, oid=p + "Name"),
        label("MinimumCaption", 60, pad + 4, 272, 200, 32, size=18, align=LEFT, colour=MUTED),
        obj("Coin", [rect(inner - 160, 274, 28, 28), image("LookCoin", raycast=False)]),
        value_text("MinimumBet", inner - 128, 272, 124, 32, align=RIGHT, colour=GOLD, oid=p + "Money"),
        # Chip and label on one object, so that showing or hiding the mark takes both.
        obj("BettingChip", [rect(pad + 4, 320, 190, 40), image("LookChip", [14, 14, 14, 14], "#2e9150", raycast=False),
                            text("", 18, CENTRE), {"type": "UITextLocalizationController", "fields": {"_localIndex": 61}}],
            oid=p + "Betting"),
        obj("Countdown", [rect(inner - 128, 320, 124, 40),
                          image("LookChip", [14, 14, 14, 14], "#2e3e52", raycast=False, cid=p + "ClockImage"),
                          text("00:00", 22, CENTRE)], oid=p + "Clock"),
        button("Enter", pad, CARD_H - 72, inner, 56, "LookButtonConfirm",
               [call(p, "StadiumSubscriber", "OnEnterStadium")], [label("Label", 59, 0, 0, inner, 56)],
               oid=p + "Enter", interactable=False),
        # Over the whole card, the enter button too, so a stadium that takes no bets reads as closed;
        # the racing mark is drawn over it.
        obj("Cover", [rect(0, 0, CARD_W, CARD_H), image("LookPanel", [16, 16, 16, 16], "#141e2ab3", raycast=False,
                                                        cid=p + "Cover")]),
        obj("RacingChip", [rect(pad + 4, 320, 190, 40), image("LookChip", [14, 14, 14, 14], "#c98a1e", raycast=False),
                           text("", 18, CENTRE), {"type": "UITextLocalizationController", "fields": {"_localIndex": 62}}],
            oid=p + "Racing"),
    ]
    comps = [rect(0, 0, CARD_W, CARD_H), image("LookPanel", [16, 16, 16, 16], raycast=False),
             {"type": "StadiumSubscriber", "fields": {
                 "_stadiumPortrait": {"component": p + "Picture"}, "_stadiumNameText": {"object": p + "Name"},
                 "_moneyText": {"object": p + "Money"},
                 "_bettingText": {"object": p + "Betting"}, "_remainTimeImage": {"component": p + "ClockImage"},
                 "_remainTimeText": {"object": p + "Clock"}, "_raceText": {"object": p + "Racing"},
                 "_racingCoverImage": {"component": p + "Cover"}, "_enterButton": {"object": p + "Enter"}}}]
    return obj("Stadium%d" % k, comps, children, oid=p)


def main_page():
    top = TOP_BAR + 16
    list_h = CARD_H + 8
    cards = [stadium_card(k) for k in (1, 2, 3)]
    content = obj("Content", [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                             "anchoredPosition": [0, 0], "sizeDelta": [3 * CARD_W + 2 * CARD_GAP, 0]}},
        {"type": "HorizontalLayoutGroup", "fields": {"spacing": CARD_GAP, "childAlignment": UPPER_LEFT}}],
        cards, oid="content")
    row_w = 3 * CARD_W + 2 * CARD_GAP
    stadiums = obj("Stadiums", [rect((1280 - row_w) // 2, top, row_w, list_h), {"type": "RectMask2D"},
                                {"type": "ScrollRect", "fields": {"content": {"object": "content"},
                                                                  "horizontal": True, "vertical": False}}],
                   [content])
    bottom = 720 - MARGIN - 56
    children = [
        stadiums,
        button("FreeCoins", 1280 - MARGIN - 240, bottom, 240, 56, "LookButtonConfirm",
               [call("main", "MainPageSubscriber", "OnFreePay")],
               [obj("Coin", [rect(16, 12, 32, 32), image("LookCoin", raycast=False)]),
                label("Label", 25, 52, 0, 180, 56)]),
        button("Setup", 1280 - MARGIN - 240 - 16 - 200, bottom, 200, 56, "LookButtonNeutral",
               [call("main", "MainPageSubscriber", "OnSetupPopup")],
               [obj("Icon", [rect(12, 10, 36, 36), image("LookIconSettings", colour=WHITE, raycast=False)]),
                label("Label", 6, 52, 0, 140, 56)]),
    ]
    pictures = [{"asset": "StadiumPicture_%02d" % k} for k in (1, 2, 3)]
    root = page_root("MainPage", [{"type": "MainPageSubscriber", "fields": {
        "_statidumTextures": pictures, "_contentRectTrans": {"object": "content"}}}], children)
    root["id"] = "main"
    return root


# --- Mail and payout pages -------------------------------------------------------------------------------

LINE_H, LINE_GAP, POOL = 76, 8, 8
LIST_X, LIST_W = MARGIN, 640
PANEL_X = LIST_X + LIST_W + 16
PANEL_W = 1280 - MARGIN - PANEL_X


def line(k, kind):
    p = "line%d" % k
    line_type, remove_op, mark_field = (("MailLineSubscriber", "OnCheckRemoveMail", "_itemImage") if kind == "mail"
                                        else ("PayoutLineSubscriber", "OnCheckRemovePayout", "_goldImage"))
    mark_sprite = "LookIconMail" if kind == "mail" else "LookCoin"
    w = LIST_W - 32
    children = [
        obj("Remove", [rect(12, 18, 40, 40), image("LookField", [10, 10, 10, 10]),
                       {"type": "Toggle", "fields": {"isOn": False, "graphic": {"object": p + "Tick"}},
                        "events": {"onValueChanged": [call(p, line_type, remove_op)]}}],
            [obj("Tick", [fill(8), image("LookRound", [12, 12, 12, 12], "#2e9150", raycast=False)], oid=p + "Tick")]),
        obj("Mark", [rect(64, 18, 40, 40), image(mark_sprite, colour=WHITE if kind == "mail" else None, raycast=False,
                                                 cid=p + "Mark")]),
        # A payout's title is a whole sentence (type, round and date): it gets the small style and more room.
        value_text("Title", 116, 8, w - 116 - 96, 32, size=22 if kind == "mail" else 18, oid=p + "Title"),
        value_text("Time", 116, 40, 260, 28, size=18, colour=MUTED, oid=p + "Time"),
        value_text("Remain", w - 96, 20, 84, 36, size=18, align=RIGHT, colour=GOLD, oid=p + "Remain"),
    ]
    children[0]["id"] = p + "Remove"
    fields = {"_removeToggle": {"object": p + "Remove"}, "_titleText": {"object": p + "Title"},
              "_timeText": {"object": p + "Time"}, mark_field: {"component": p + "Mark"},
              "_remainText": {"object": p + "Remain"}}
    comps = [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                  "sizeDelta": [0, LINE_H]}},
             image("LookRound", [12, 12, 12, 12], "#2a3a4e"),
             {"type": "Button", "events": {"onClick": [call(p, line_type, "OnSelect")]}},
             {"type": line_type, "fields": fields}]
    return obj("Line%d" % k, comps, children, oid=p)


def list_page(kind):
    top = TOP_BAR + 16
    height = 720 - MARGIN - top
    page_type = "MailPageSubscriber" if kind == "mail" else "PayoutPageSubscriber"
    receive, receive_all, remove = (("OnReceiveMail", "OnReceiveAllMail", "OnRemoveMail") if kind == "mail"
                                    else ("OnReceivePayout", "OnReceiveAllPayout", "OnRemovePayout"))
    view_h = (LINE_H + LINE_GAP) * (POOL - 2) - LINE_GAP
    lines = [line(k, kind) for k in range(POOL)]
    content = obj("Content", [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                             "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
        {"type": "VerticalLayoutGroup", "fields": {"spacing": LINE_GAP}}], lines, oid="content")
    scroll = obj("List", [rect(16, 72, LIST_W - 32, view_h), {"type": "RectMask2D"},
                          {"type": "VerticalScrollController", "id": "scroll",
                           "fields": {"content": {"object": "content"}, "horizontal": False, "vertical": True}}],
                 [content])
    header = [
        obj("SelectAll", [rect(16, 16, 40, 40), image("LookField", [10, 10, 10, 10]),
                          {"type": "Toggle", "fields": {"isOn": False, "graphic": {"object": "allTick"}},
                           "events": {"onValueChanged": [call("page", page_type, "OnAllSelect")]}}],
            [obj("Tick", [fill(8), image("LookRound", [12, 12, 12, 12], "#2e9150", raycast=False)], oid="allTick")],
            oid="allToggle"),
        label("SelectAllLabel", 20, 64, 16, 220, 40, size=22, align=LEFT),
        button("Delete", LIST_W - 16 - 180, 12, 180, 48, "LookButtonCancel", [call("page", page_type, remove)],
               [label("Label", 19, 0, 0, 180, 48)], oid="delete", interactable=False),
    ]
    list_panel = panel("ListPanel", LIST_X, top, LIST_W, height, header + [scroll])
    amounts = [("Gold", "LookCoin", GOLD, "gold")]
    if kind == "mail":
        amounts += [("Dia", "LookGem", DIA, "dia"), ("Mileage", None, "#c6a4f0", "mileage")]
    amount_nodes = []
    for i, (name, sprite, colour, oid) in enumerate(amounts):
        x = 24 + i * 190
        if sprite:
            mark = obj(name + "Mark", [rect(x, 0, 40, 40), image(sprite, raycast=False, cid=oid + "Image")])
            amount_x = x + 48
        else:
            # Mileage has no picture of its own: a tinted chip with its name.
            mark = obj(name + "Mark", [rect(x, 0, 72, 40),
                                       image("LookChip", [14, 14, 14, 14], colour, raycast=False, cid=oid + "Image")],
                       [label("Caption", 75, 0, 0, 72, 40, size=16, colour="#141e2a")])
            amount_x = x + 80
        amount_nodes.append(mark)
        amount_nodes.append(value_text(name + "Amount", amount_x, 0, 110, 40, size=22, colour=colour, oid=oid + "Text"))
    rewards = obj("Rewards", [rect(0, height - 160, PANEL_W, 40)], amount_nodes)
    contents_panel = panel("ContentsPanel", PANEL_X, top, PANEL_W, height, [
        obj("Contents", [rect(24, 24, PANEL_W - 48, height - 200), text("", 22, UPPER_LEFT)], oid="contents"),
        rewards,
        button("Receive", 24, height - 80, (PANEL_W - 64) // 2, 56, "LookButtonConfirm",
               [call("page", page_type, receive)], [label("Label", 17, 0, 0, (PANEL_W - 64) // 2, 56)],
               oid="receive", interactable=False),
        button("ReceiveAll", 40 + (PANEL_W - 64) // 2, height - 80, (PANEL_W - 64) // 2, 56, "LookButtonNeutral",
               [call("page", page_type, receive_all)], [label("Label", 18, 0, 0, (PANEL_W - 64) // 2, 56)],
               oid="receiveAll", interactable=False),
    ])
    fields = {"_allToggle": {"object": "allToggle"}, "_contentsText": {"object": "contents"},
              "_goldImage": {"component": "goldImage"}, "_goldText": {"object": "goldText"},
              "_receiveButton": {"object": "receive"}, "_receiveAllButton": {"object": "receiveAll"},
              "_deleteButton": {"object": "delete"}, "_scrollCtrl": {"component": "scroll"}}
    if kind == "mail":
        fields.update({"_diaImage": {"component": "diaImage"}, "_diaText": {"object": "diaText"},
                       "_mileageImage": {"component": "mileageImage"}, "_mileageText": {"object": "mileageText"}})
    root = page_root("MailPage" if kind == "mail" else "PayoutPage", [{"type": page_type, "fields": fields}],
                     [list_panel, contents_panel])
    root["id"] = "page"
    return root


def write(name, tree):
    with open(os.path.join(OUT, name + ".template.json"), "w", encoding="utf-8") as out:
        json.dump(tree, out, ensure_ascii=False, indent=1)
        out.write("\n")


def main():
    write("Topbar", topbar())
    write("MainPage", main_page())
    write("MailPage", list_page("mail"))
    write("PayoutPage", list_page("payout"))


if __name__ == "__main__":
    if "--check" in sys.argv[1:]:
        sys.exit(check_generator(globals(), "lobby templates", "tools/lobbyui/make_lobby_templates.py"))
    sys.exit(main())
