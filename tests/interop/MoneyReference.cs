// Reference for the money text, written against the runtime whose number text the game's money
// steps read: each line of standard input holds an amount as the 16 hexadecimal digits of its
// IEEE 754 bits (so that no decimal parsing stands between the two sides), and each output line
// is the amount's text without the icon, built from this runtime's own double.ToString().
using System;
using System.Globalization;
using System.IO;

static class MoneyReference {
  static readonly CultureInfo Invariant = CultureInfo.InvariantCulture;

  static string Suffix(int exponent) {
    string[] singles = { "K", "M", "B", "T" };
    int index = exponent / 3 - 1;
    if (index < 4) return singles[index];
    if (exponent == 306) return "OMG";
    index -= 4;
    return new string((char)('A' + index % 26), 2 + index / 26);
  }

  static int DigitCount(string s) {
    if (s.IndexOf("+") > 0) return int.Parse(s.Substring(s.IndexOf("+") + 1), Invariant) + 1;
    // Tiny amounts ("1E-05") count their negative exponent, as the game does, so they show "0".
    if (s.IndexOf("E-") > 0) return int.Parse(s.Substring(s.IndexOf("E-") + 1), Invariant) + 1;
    if (s.IndexOf(".") > 0) return s.IndexOf(".");
    return s.Length;
  }

  static string Text(double money) {
    string s = money.ToString(Invariant);
    int e = DigitCount(s) - 1;
    if (e < 3) {
      string t = money.ToString("##0.0", Invariant);
      return t[t.IndexOf(".") + 1] == '0' ? money.ToString("##0", Invariant) : t;
    }
    int key = 3 * (e / 3);
    int r = e - key;
    string text;
    if (s.IndexOf("E") > 0) {
      string m = s.Substring(0, s.IndexOf("E"));
      if (m.Length < r + 4) m = m.PadRight(r + 4, '0');
      string d = m.Replace(".", "");
      text = d.Substring(0, r + 1) + "." + d[r + 1];
      if (text.IndexOf(".") > 0 && text.Substring(text.IndexOf("."), 2) == ".0") text = text.Substring(0, text.IndexOf("."));
    } else if (r != 0) {
      string integerPart = s.Substring(0, r + 1);
      string decimalPart = "." + s[r + 1];
      text = decimalPart == ".0" ? integerPart : integerPart + decimalPart;
    } else {
      text = s[0] + "." + s[1];
    }
    return text + Suffix(key);
  }

  static void Main() {
    var output = new StreamWriter(Console.OpenStandardOutput(), new System.Text.UTF8Encoding(false), 1 << 20);
    output.NewLine = "\n";
    string line;
    while ((line = Console.In.ReadLine()) != null) {
      double amount = BitConverter.Int64BitsToDouble(Convert.ToInt64(line, 16));
      output.WriteLine(Text(amount));
    }
    output.Flush();
  }
}
