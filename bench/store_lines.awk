# The appointments of a benchmark store, as lines for pimtool add --file:
#   awk -v plain=100000 -v series=1000 -f store_lines.awk > lines.txt
# Plain appointments spread over 2020-2029, series starting in those years.
# The same numbers give the same lines on every machine (own generator).
function rnd(n) {
  seed = (seed * 16807) % 2147483647
  return seed % n
}
function civil(days,   z, era, doe, yoe, doy, mp, d, m, y) {  # days from 1970-01-01
  z = days + 719468
  era = int(z / 146097)
  doe = z - era * 146097
  yoe = int((doe - int(doe / 1460) + int(doe / 36524) - int(doe / 146096)) / 365)
  doy = doe - (365 * yoe + int(yoe / 4) - int(yoe / 100))
  mp = int((5 * doy + 2) / 153)
  d = doy - int((153 * mp + 2) / 5) + 1
  m = mp < 10 ? mp + 3 : mp - 9
  y = yoe + era * 400 + (m <= 2)
  return sprintf("%04d-%02d-%02d", y, m, d)
}
function at(days, minutes) { return civil(days) sprintf(" %02d:%02d", int(minutes / 60), minutes % 60) }
BEGIN {
  seed = 20240601
  first = 18262  # 2020-01-01
  span = 3653    # to 2029-12-31
  nsub = split("Standup|Lunch with Ana|Dentist|Quarterly planning review with the regional sales team and partners|Call the plumber about the leaking kitchen tap before the weekend|Gym|Project sync|School run|Flight to Lisbon|Board meeting", subjects, "|")
  nloc = split("Room 4.12|Cafe Central|Main office, second floor, the big meeting room by the lifts|Home", places, "|")
  ncat = split("Work|Home|Holiday, Work|Sport|Family", categories, "|")
  body = "Bring the printed agenda, the budget figures for the third quarter and the notes from last week; ask about the new parking rules."
  for (i = 0; i < plain; i++) {
    day = first + rnd(span)
    line = "--subject \"" subjects[1 + rnd(nsub)] "\""
    kind = rnd(100)
    if (kind < 3) {  # all day, now and then free
      line = line " --all-day --start " civil(day) " --end " civil(day + rnd(3))
      if (rnd(2)) line = line " --busy 0"
    } else {
      start = 420 + 15 * rnd(52)  # 7:00 to 19:45
      end = start + 30 * (1 + rnd(6))
      last = day + (kind < 8 ? 1 + rnd(3) : 0)  # some run over several days
      if (end >= 1440) { end -= 1440; last++ }
      line = line " --start \"" at(day, start) "\" --end \"" at(last, end) "\""
    }
    if (rnd(10) < 3) line = line " --location \"" places[1 + rnd(nloc)] "\""
    if (rnd(10) < 8) line = line " --categories \"" categories[1 + rnd(ncat)] "\""
    if (rnd(10) == 0) line = line " --body \"" body "\""
    if (rnd(5) == 0) line = line " --reminder 15"
    print line
  }
  nkind = split("daily|weekly|weekly|weekly|monthly|monthnth|yearly|yearnth", kinds, "|")
  for (i = 0; i < series; i++) {
    day = first - 180 + rnd(span)
    start = 420 + 30 * rnd(24)
    recur = kinds[1 + rnd(nkind)]
    line = "--subject \"Series " i "\" --start \"" at(day, start) "\" --end \"" at(day, start + 30 * (1 + rnd(4))) "\" --recur " recur
    if (recur == "daily") line = line " --interval " (1 + rnd(3))
    if (recur == "weekly" && rnd(5) == 0) line = line " --days Mon,Tue,Wed,Thu,Fri"
    end = rnd(10)
    if (end < 4) line = line " --until " civil(day + 30 + rnd(1000))
    else if (end < 7) line = line " --count " (5 + rnd(200))
    if (rnd(10) < 8) line = line " --categories \"" categories[1 + rnd(ncat)] "\""
    print line
  }
}
