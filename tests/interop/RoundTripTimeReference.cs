// Reference for the round-trip date-time text ("o") that the daily-reward calendar keeps, written
// against the runtime whose formatter the phone edition's texts came from. Each line of standard
// input is "w TICKS" (a local time as 100-ns ticks: print its text) or "r TEXT" (print the ticks
// of the local time that text reads as); the zone is the TZ of the process.
using System;
using System.Globalization;
using System.IO;

static class RoundTripTimeReference {
  static void Main() {
    CultureInfo invariant = CultureInfo.InvariantCulture;
    TextWriter output = Console.Out;
    string line;
    while ((line = Console.In.ReadLine()) != null) {
      string rest = line.Substring(2);
      if (line[0] == 'w') {
        output.WriteLine(new DateTime(long.Parse(rest, invariant), DateTimeKind.Local).ToString("o", invariant));
      } else {
        DateTime read = DateTime.Parse(rest, invariant, DateTimeStyles.RoundtripKind);
        output.WriteLine(read.Ticks.ToString(invariant));
      }
    }
  }
}
