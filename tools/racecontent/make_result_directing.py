#!/usr/bin/env python3
"""Writes every track scene's result directing ("{Scene}_ResultDirecting" in map/{scene}) from the
track's key line: the winner canters on from just past the post along the final straight with the
second and third beside it, and the camera travels with them side-on from outside the rails. Run by
hand after a change here; the JSON it writes is committed. `--check` says whether it is current."""
import json
import math
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
DURATION = 8.0  # seconds the result is shown
SPEED = 6.0  # metres a second, for the horses and the camera alike
RUN = SPEED * DURATION + 6.0  # the path outlasts the duration a little, so nobody stops on screen
PAST_POST = 8.0  # where the winner starts, metres past the post
LANE_OFFSET = 6.0  # metres outside the key line: the middle lanes
CAMERA_OUT = 16.0  # the camera's distance outside the winner's line
CAMERA_HEIGHT = 3.5
CAMERA_LEAD = 3.0  # the camera keeps a little ahead of the winner


def norm(v):
    n = math.sqrt(sum(c * c for c in v))
    return [c / n for c in v]


def look(frm, to):
    """The rotation [x, y, z, w] that turns +z from `frm` towards `to`, world up kept up."""
    f = norm([t - s for s, t in zip(frm, to)])
    yaw = math.atan2(f[0], f[2])
    pitch = -math.asin(max(-1.0, min(1.0, f[1])))
    cy, sy = math.cos(yaw / 2), math.sin(yaw / 2)
    cp, sp = math.cos(pitch / 2), math.sin(pitch / 2)
    # yaw about y, then pitch about the turned x
    return [round(c, 5) for c in (cy * sp, sy * cp, -sy * sp, cy * cp)]


def r3(v):
    return [round(c, 3) for c in v]


def directing(key):
    end = key[-1]["Position"]
    before = key[-2]["Position"]
    d = norm([e - b for b, e in zip(before, end)])
    side = norm([d[2], 0.0, -d[0]])  # outside the oval, where the lanes lie
    def at(along, out, up=0.0):
        return [end[i] + d[i] * along + side[i] * out + (up if i == 1 else 0.0) for i in range(3)]
    start, finish = at(PAST_POST, LANE_OFFSET), at(PAST_POST + RUN, LANE_OFFSET)
    cam_from = at(PAST_POST + CAMERA_LEAD, LANE_OFFSET + CAMERA_OUT, CAMERA_HEIGHT)
    cam_to = at(PAST_POST + CAMERA_LEAD + RUN, LANE_OFFSET + CAMERA_OUT, CAMERA_HEIGHT)
    rotation = look(cam_from, [cam_from[i] - side[i] * CAMERA_OUT - (CAMERA_HEIGHT - 1.2 if i == 1 else 0.0)
                               for i in range(3)])
    return {"type": "ResultDirectingAsset", "fields": {
        "ResultDuration": DURATION,
        "CameraPosition": r3(cam_from),
        "SecondPosition": r3(at(PAST_POST - 2.5, LANE_OFFSET - 2.2)),
        "ThirdPosition": r3(at(PAST_POST - 2.5, LANE_OFFSET + 2.2)),
        "HorseSpeed": SPEED,
        "TrackPointList": [{"PointType": 0, "Position": r3(start)}, {"PointType": 5, "Position": r3(finish)}],
        "CameraSpeed": SPEED,
        "CameraPointList": [{"PointType": 0, "Position": r3(cam_from), "Rotation": rotation},
                            {"PointType": 0, "Position": r3(cam_to), "Rotation": rotation}]}}


def outputs():
    table = json.load(open(os.path.join(ROOT, "table", "StadiumTrackProperty.asset.json")))
    for row in table["fields"]["StadiumTrackPropertyList"]:
        n, scene = row["index"], row["sceneName"]
        key = json.load(open(os.path.join(ROOT, "track", str(n), "%d_Track.asset.json" % n)))["fields"]["TrackPoints"]
        path = os.path.join(ROOT, "map", scene.lower(), scene + "_ResultDirecting.asset.json")
        yield path, json.dumps(directing(key), indent=1) + "\n"


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in outputs():
        current = open(path).read() if os.path.exists(path) else None
        if current == text:
            continue
        stale.append(path)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            open(path, "w").write(text)
    if check and stale:
        print("stale: " + ", ".join(stale))
        return 1
    print("result directing: %d file(s) %s" % (len(stale), "stale" if check else "written"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
