#!/usr/bin/env python3
"""Expands recurrence rules with python-dateutil's RRULE, independently of
the appointment store: the reference the wizard's stored series are compared
with, occurrence by occurrence.

Input (the file named on the command line): a JSON list of rules in the
store's terms, as the user chose them in the wizard:
  name, kind (0 daily, 1 weekly, 2 monthly by day, 3 monthly by weekday,
  5 yearly by day, 6 yearly by weekday), start ("YYYY-MM-DD HH:MM", the
  start date picked), interval, mask (1 Sunday ... 64 Saturday), instance
  (1-4, 5 the last), dayOfMonth, month, count (or null), until
  ("YYYY-MM-DD" or null), to ("YYYY-MM-DD", the last day compared).
Output: "name<TAB>YYYY-MM-DD HH:MM" for each occurrence up to `to`.

The mapping: weeks begin on Sunday; "last" is BYSETPOS=-1; a day of month
that a month lacks is that month's last day (the days 28 .. n with
BYSETPOS=-1); an interval below 1 is 1.
"""
import json
import sys
from datetime import datetime, timedelta

from dateutil import rrule

WEEKDAYS = [rrule.SU, rrule.MO, rrule.TU, rrule.WE, rrule.TH, rrule.FR, rrule.SA]


def weekdays(mask):
    return [WEEKDAYS[i] for i in range(7) if mask & (1 << i)]


def month_days(day):
    """BYMONTHDAY and BYSETPOS for a day, clamped to the month's last."""
    if day <= 28:
        return {"bymonthday": [day]}
    return {"bymonthday": list(range(28, day + 1)), "bysetpos": -1}


def position(instance):
    return -1 if instance >= 5 else instance


def expand(rule):
    start = datetime.strptime(rule["start"], "%Y-%m-%d %H:%M")
    common = {"dtstart": start, "interval": max(1, rule.get("interval", 1)), "wkst": rrule.SU}
    if rule.get("count"):
        common["count"] = rule["count"]
    elif rule.get("until"):
        common["until"] = datetime.strptime(rule["until"], "%Y-%m-%d") + timedelta(hours=23, minutes=59)
    kind = rule["kind"]
    if kind == 0:
        r = rrule.rrule(rrule.DAILY, **common)
    elif kind == 1:
        r = rrule.rrule(rrule.WEEKLY, byweekday=weekdays(rule["mask"]), **common)
    elif kind == 2:
        r = rrule.rrule(rrule.MONTHLY, **month_days(rule["dayOfMonth"]), **common)
    elif kind == 3:
        r = rrule.rrule(rrule.MONTHLY, byweekday=weekdays(rule["mask"]), bysetpos=position(rule["instance"]),
                        **common)
    elif kind == 5:
        r = rrule.rrule(rrule.YEARLY, bymonth=rule["month"], **month_days(rule["dayOfMonth"]), **common)
    elif kind == 6:
        r = rrule.rrule(rrule.YEARLY, bymonth=rule["month"], byweekday=weekdays(rule["mask"]),
                        bysetpos=position(rule["instance"]), **common)
    else:
        raise ValueError("unknown kind %r" % kind)
    last = datetime.strptime(rule["to"], "%Y-%m-%d") + timedelta(days=1)
    return r.between(start, last, inc=True)


def main():
    with open(sys.argv[1]) as f:
        rules = json.load(f)
    for rule in rules:
        for when in expand(rule):
            print("%s\t%s" % (rule["name"], when.strftime("%Y-%m-%d %H:%M")))


if __name__ == "__main__":
    main()
