// Reference for the save file, written against the runtime whose object serializer made the
// phone edition's files. Compiled into an assembly named Omnibus (Omnibus.exe), so that the
// classes below carry the same full names as the game's own.
//
//   shapes <values> <folder>  writes <shape>.dat and <shape>.txt for every shape the game's
//                             serializer can produce; <values> holds "key<TAB>hex bits" lines of
//                             a new game
//   read <file>               deserializes one file and prints it
//   bench <values> <rounds>   times serialize and deserialize of the new-game dictionary
//
// Printed form: "timestamp <16 hex digits of the stored 64 bits>", then one "key<TAB><16 hex
// digits of the double's bits>" line per pair in the dictionary's enumeration order. Hex bits
// keep NaN payloads, -0 and denormals apart, which decimal text would not.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public class PersistData {
  [Serializable]
  public class newSaveData {
    public Dictionary<string, double> dic = new Dictionary<string, double>();
    public DateTime TimeStamp;
  }
}

// Files may name any library for the game's classes; they all resolve to this one.
sealed class AnyLibraryBinder : SerializationBinder {
  public override Type BindToType(string assemblyName, string typeName) {
    if (assemblyName.StartsWith("mscorlib", StringComparison.Ordinal)) return null;
    Type type = typeof(PersistData).Assembly.GetType(typeName);
    if (type == null) throw new SerializationException("no class " + typeName + " in the game's library");
    return type;
  }
}

static class SaveFileReference {
  static readonly string[] GlobalKeys = {
    "Music", "SFX", "Haptic", "IsTutorialCompleted", "PlayerLevel", "PlayerProgress", "ActiveCity",
    "ProfitBoostDuration", "CurrentBalance", "CurrentGemBalance",
  };
  static readonly string[] CityPrefixes = {
    "CityUnlocked", "CityStationType", "CityStationCapacityLevel", "CityStationCapacityMultiplier",
    "CityStationAttractionLevel", "CityStationAttractionMultiplier", "CityBusTicketLevel",
    "CityBusTicketMultiplier", "CityBusSpeedLevel", "CityBusCapacityLevel", "CityBuildingGasTank1Unlocked",
    "CityBuildingGasTank2Unlocked", "CityBuildingBankUnlocked", "CityBuildingFoodStallUnlocked",
    "CityBuildingBillboardUnlocked", "CityBuildingTreesUnlocked", "CityBuildingDecorationsUnlocked",
  };
  const int CityCount = 9;

  static string CityKey(string prefix, int city) { return prefix + city + "1"; }

  static List<string> KeysInWriteOrder(int cities) {
    var keys = new List<string>(GlobalKeys);
    for (int i = 0; i < cities; ++i) keys.AddRange(CityPrefixes.Select(p => CityKey(p, i)));
    return keys;
  }

  static double FromHex(string hex) { return BitConverter.Int64BitsToDouble(Convert.ToInt64(hex, 16)); }
  static string Hex(double value) { return BitConverter.DoubleToInt64Bits(value).ToString("x16"); }

  // The new game's values by key; the key set must be exactly the one written here.
  static Dictionary<string, double> ReadValues(string path) {
    var values = new Dictionary<string, double>();
    foreach (string line in File.ReadAllLines(path)) {
      string[] parts = line.Split('\t');
      values.Add(parts[0], FromHex(parts[1]));
    }
    var expected = KeysInWriteOrder(CityCount);
    if (values.Count != expected.Count || expected.Any(k => !values.ContainsKey(k))) {
      throw new InvalidDataException("the new game's keys differ from the save file's key table: got " +
                                     string.Join(",", values.Keys.Except(expected)) + " lacking " +
                                     string.Join(",", expected.Except(values.Keys)));
    }
    return values;
  }

  static Dictionary<string, double> Insert(IEnumerable<string> keys, Dictionary<string, double> values) {
    var dic = new Dictionary<string, double>();
    foreach (string key in keys) dic.Add(key, values[key]);
    return dic;
  }

  // The stored 64 bits of a time stamp: ticks in the low 62, the kind in the top 2.
  static readonly FieldInfo DateData = typeof(DateTime).GetField("_dateData", BindingFlags.NonPublic | BindingFlags.Instance) ??
                                       typeof(DateTime).GetField("dateData", BindingFlags.NonPublic | BindingFlags.Instance);
  static ulong Raw(DateTime time) { return (ulong)DateData.GetValue(time); }

  // Kind 3: a local time in the hour that repeats when daylight saving ends. The runtime sets it
  // itself when converting such an hour to local time; here it is set directly, whatever the zone.
  static DateTime LocalAmbiguous(long ticks) {
    object boxed = new DateTime(ticks, DateTimeKind.Local);
    DateData.SetValue(boxed, (ulong)ticks | 0xC000000000000000UL);
    return (DateTime)boxed;
  }

  static Dictionary<string, double> SpecialValues() {
    var dic = new Dictionary<string, double>();
    dic.Add("NaN", double.NaN);
    dic.Add("PositiveQuietNaN", BitConverter.Int64BitsToDouble(0x7FF8000000000000));
    dic.Add("SignallingNaNWithPayload", BitConverter.Int64BitsToDouble(0x7FF0000000000001));
    dic.Add("NegativeNaNWithPayload", BitConverter.Int64BitsToDouble(unchecked((long)0xFFFFFFFFFFFFFFFFUL)));
    dic.Add("PositiveInfinity", double.PositiveInfinity);
    dic.Add("NegativeInfinity", double.NegativeInfinity);
    dic.Add("NegativeZero", BitConverter.Int64BitsToDouble(unchecked((long)0x8000000000000000UL)));
    dic.Add("Zero", 0.0);
    dic.Add("SmallestDenormal", double.Epsilon);
    dic.Add("LargestDenormal", BitConverter.Int64BitsToDouble(0x000FFFFFFFFFFFFF));
    dic.Add("NegativeDenormal", -double.Epsilon);
    dic.Add("SmallestNormal", BitConverter.Int64BitsToDouble(0x0010000000000000));
    dic.Add("Max", double.MaxValue);
    dic.Add("Min", double.MinValue);
    dic.Add("Third", 1.0 / 3.0);
    dic.Add("", 42.0);
    dic.Add("城市01", 7.0);
    dic.Add("CiudadDesbloqueada-ñ", 1.0);
    dic.Add("Autobús🚌", 2.0);
    // Key lengths that need two and three bytes of length prefix.
    dic.Add(new string('k', 200), 3.0);
    dic.Add(new string('x', 20000), 4.0);
    return dic;
  }

  sealed class Shape {
    public string Name;
    public Dictionary<string, double> Dic;
    public DateTime TimeStamp;
  }

  static IEnumerable<Shape> Shapes(Dictionary<string, double> values) {
    var order = KeysInWriteOrder(CityCount);
    var saved = new DateTime(2024, 6, 11, 14, 30, 15, DateTimeKind.Local).AddTicks(1234567);

    yield return new Shape { Name = "new-game", Dic = Insert(order, values), TimeStamp = saved };
    yield return new Shape {
      Name = "reversed", Dic = Insert(Enumerable.Reverse(order), values),
      TimeStamp = new DateTime(saved.Ticks, DateTimeKind.Utc)
    };
    var shuffled = new List<string>(order);
    var random = new Random(20240611);
    for (int i = shuffled.Count - 1; i > 0; --i) {
      int j = random.Next(i + 1);
      string swap = shuffled[i];
      shuffled[i] = shuffled[j];
      shuffled[j] = swap;
    }
    yield return new Shape { Name = "shuffled", Dic = Insert(shuffled, values), TimeStamp = LocalAmbiguous(saved.Ticks) };
    yield return new Shape { Name = "five-cities", Dic = Insert(KeysInWriteOrder(5), values), TimeStamp = DateTime.MinValue };

    var quest = Insert(order, values);
    quest.Add("ActiveQuestIndex", 17);
    yield return new Shape { Name = "active-quest", Dic = quest, TimeStamp = new DateTime(DateTime.MaxValue.Ticks, DateTimeKind.Local) };
    yield return new Shape {
      Name = "no-gem-balance", Dic = Insert(order.Where(k => k != "CurrentGemBalance"), values),
      TimeStamp = new DateTime(DateTime.MaxValue.Ticks, DateTimeKind.Utc)
    };
    yield return new Shape { Name = "special-values", Dic = SpecialValues(), TimeStamp = new DateTime(1, DateTimeKind.Local) };
    yield return new Shape { Name = "empty", Dic = new Dictionary<string, double>(), TimeStamp = saved };

    // Overwriting a value counts as a modification: Version runs ahead of the pair count.
    var rewritten = Insert(order, values);
    foreach (string key in order) rewritten[key] = values[key] + 1;
    yield return new Shape { Name = "rewritten-values", Dic = rewritten, TimeStamp = saved };

    // Removed entries are reused by later adds, so enumeration no longer follows insertion.
    var removals = Insert(order, values);
    foreach (string key in KeysInWriteOrder(CityCount).Skip(10 + 7 * 17)) removals.Remove(key);
    foreach (string key in KeysInWriteOrder(CityCount).Skip(10 + 8 * 17)) removals.Add(key, values[key] * 2);
    removals.Add("ActiveQuestIndex", 30);
    yield return new Shape { Name = "removals", Dic = removals, TimeStamp = saved };

    var emptied = Insert(order.Take(5), values);
    foreach (string key in order.Take(5)) emptied.Remove(key);
    yield return new Shape { Name = "emptied", Dic = emptied, TimeStamp = saved };

    // A dictionary made with a capacity has the table size of that capacity from the start.
    var presized = new Dictionary<string, double>(1000);
    foreach (string key in order) presized.Add(key, values[key]);
    yield return new Shape { Name = "presized", Dic = presized, TimeStamp = saved };

    // Other comparers are stored as objects with members of their own.
    var ordinal = new Dictionary<string, double>(StringComparer.Ordinal);
    foreach (string key in order) ordinal.Add(key, values[key]);
    yield return new Shape { Name = "ordinal-comparer", Dic = ordinal, TimeStamp = saved };
    var culture = new Dictionary<string, double>(StringComparer.InvariantCultureIgnoreCase);
    foreach (string key in order) culture.Add(key, values[key]);
    yield return new Shape { Name = "culture-comparer", Dic = culture, TimeStamp = saved };

    yield return new Shape { Name = "null-dictionary", Dic = null, TimeStamp = saved };
  }

  static string Print(PersistData.newSaveData save) {
    var text = new StringBuilder();
    text.Append("timestamp ").Append(Raw(save.TimeStamp).ToString("x16")).Append('\n');
    if (save.dic == null) return text.Append("no dictionary\n").ToString();
    foreach (var pair in save.dic) text.Append(pair.Key).Append('\t').Append(Hex(pair.Value)).Append('\n');
    return text.ToString();
  }

  static readonly Encoding Utf8 = new UTF8Encoding(false, true);

  static byte[] Serialize(PersistData.newSaveData save) {
    var stream = new MemoryStream();
    new BinaryFormatter().Serialize(stream, save);
    return stream.ToArray();
  }

  static PersistData.newSaveData Deserialize(Stream stream) {
    var formatter = new BinaryFormatter { Binder = new AnyLibraryBinder() };
    return (PersistData.newSaveData)formatter.Deserialize(stream);
  }

  static void WriteShapes(string valuesPath, string folder) {
    foreach (Shape shape in Shapes(ReadValues(valuesPath))) {
      var save = new PersistData.newSaveData { dic = shape.Dic, TimeStamp = shape.TimeStamp };
      File.WriteAllBytes(Path.Combine(folder, shape.Name + ".dat"), Serialize(save));
      File.WriteAllText(Path.Combine(folder, shape.Name + ".txt"), Print(save), Utf8);
    }
  }

  static void Read(string path) {
    using (var file = File.OpenRead(path)) {
      var stdout = Console.OpenStandardOutput();
      byte[] text = Utf8.GetBytes(Print(Deserialize(file)));
      stdout.Write(text, 0, text.Length);
    }
  }

  // Whole round trips in this process, after a warm-up, so that start-up and compilation of the
  // formatter stay out of the figures.
  static void Bench(string valuesPath, int rounds) {
    var save = new PersistData.newSaveData {
      dic = Insert(KeysInWriteOrder(CityCount), ReadValues(valuesPath)),
      TimeStamp = new DateTime(2024, 6, 11, 14, 30, 15, DateTimeKind.Local),
    };
    byte[] bytes = Serialize(save);
    var stream = new MemoryStream(bytes.Length * 2);
    var formatter = new BinaryFormatter();
    for (int i = 0; i < rounds / 10 + 1; ++i) {
      stream.SetLength(0);
      formatter.Serialize(stream, save);
      stream.Position = 0;
      formatter.Deserialize(stream);
    }
    var clock = Stopwatch.StartNew();
    for (int i = 0; i < rounds; ++i) {
      stream.SetLength(0);
      formatter.Serialize(stream, save);
    }
    double serializeNs = clock.Elapsed.TotalMilliseconds * 1e6 / rounds;
    int count = 0;
    clock.Restart();
    for (int i = 0; i < rounds; ++i) {
      stream.Position = 0;
      count += ((PersistData.newSaveData)formatter.Deserialize(stream)).dic.Count;
    }
    double deserializeNs = clock.Elapsed.TotalMilliseconds * 1e6 / rounds;
    if (count != rounds * save.dic.Count) throw new InvalidDataException("a round trip lost pairs");
    Console.WriteLine("serialize_ns " + serializeNs.ToString("R", System.Globalization.CultureInfo.InvariantCulture));
    Console.WriteLine("deserialize_ns " + deserializeNs.ToString("R", System.Globalization.CultureInfo.InvariantCulture));
    Console.WriteLine("bytes " + bytes.Length);
  }

  static int Main(string[] args) {
    switch (args.Length > 0 ? args[0] : "") {
      case "shapes": WriteShapes(args[1], args[2]); return 0;
      case "read": Read(args[1]); return 0;
      case "bench": Bench(args[1], int.Parse(args[2])); return 0;
      default:
        Console.Error.WriteLine("usage: Omnibus.exe shapes <values> <folder> | read <file> | bench <values> <rounds>");
        return 2;
    }
  }
}
