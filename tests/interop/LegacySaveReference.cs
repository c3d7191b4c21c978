// Reference for the earlier release's save file: the whole state tree rooted in GameDataModel,
// serialized by the runtime's own object serializer. Compiled into an assembly named Omnibus.
// The records are declared as plain public fields; the test compiles a second copy with every
// field turned into an automatic property, which the serializer stores as
// "<Name>k__BackingField" members.
//
//   write <folder> <prefix>   writes <prefix>-<shape>.dat and <prefix>-<shape>.txt per shape
//
// Printed form: one "path<TAB>value" line per stored value, in member order; ints in decimal,
// doubles and floats as the hex digits of their bits, bools 0/1, texts as they are, time stamps
// as "ticks/kind"; lists and arrays print ".Count" first, then their elements as path[i].
using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[Serializable]
public class PlayerModel {
  public int Level;
  public float CurrentProgress;
  public double CurrentLevelTarget;
  public bool IsTutorialCompleted;
  public float GlobalProfitMultiplier;
  public float GlobalSpeedMultiplier;
  public double BaseLevelReward;
  public float LevelRewardMultiplier;
}

[Serializable]
public class BoostModel {
  public float ProfitBoostDuration;
  public float FreeRewardTimer;
  public int FreeRewardProgress;
}

[Serializable]
public class BuildingModel {
  public string Name;
  public double Cost;
  public bool IsUnlocked;
}

[Serializable]
public class GameSettingModel {
  public bool Music;
  public bool SoundFx;
  public bool Notifications;
  public bool HapticFeedBack;
}

[Serializable]
public class BusParameters {
  public double TicketBaseCost;
  public double TicketBaseProfit;
  public double TicketCostIncrease;
  public double TicketProfitIncrease;
  public double SpeedBaseCost;
  public float SpeedBaseVal;
  public double SpeedCostIncrease;
  public double SpeedValIncrease;
  public double CapacityBaseCost;
  public int CapacityBaseVal;
  public double CapacityCostIncrease;
}

[Serializable]
public class StationParameters {
  public int StationCapacityBaseVal;
  public double StationCapacityBaseCost;
  public double StationCapacityCostIncrease;
  public int QueueCapacityBaseVal;
  public double QueueCapacityBaseCost;
  public double QueueCapacityCostIncrease;
}

[Serializable]
public class PeopleParameters {
  public float DensityBaseVal;
  public double DensityBaseCost;
  public double DensityCostIncrease;
  public double DensityValIncrease;
  public float SpeedBaseVal;
  public double SpeedBaseCost;
  public double SpeedCostIncrease;
  public double SpeedValIncrease;
}

[Serializable]
public class BusModel {
  public BusParameters Parameters;
  public int TicketLevel;
  public int SpeedLevel;
  public int CapacityLevel;
}

[Serializable]
public class StationModel {
  public StationParameters Parameters;
  public int StationBuildingType;
  public double[] StationBuildingTypeCosts;
  public int CurrentPeopleCountInStation;
  public int CurrentPeopleWaitingInLine;
  public int StationCapacityLevel;
  public int QueueCapacityLevel;
}

[Serializable]
public class PeopleModel {
  public PeopleParameters Parameters;
  public int DensityLevel;
  public int SpeedLevel;
}

[Serializable]
public class CityModel {
  public int Id;
  public string Name;
  public bool IsUnlocked;
  public double UnlockCost;
  public BusModel Bus;
  public PeopleModel People;
  public StationModel Station;
  public BuildingModel GasTank1;
  public BuildingModel GasTank2;
  public BuildingModel Bank;
}

[Serializable]
public class GameDataModel {
  public string WorldName;
  public int ActiveCityIndex;
  public PlayerModel Player;
  public double CurrentBalance;
  public DateTime TimeStamp;
  public GameSettingModel GameSettings;
  public List<CityModel> Cities;
  public BoostModel Boosts;
}

static class LegacySaveReference {
  const BindingFlags Members = BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.Instance;

  // "<Level>k__BackingField" for automatic properties, "Level" for fields.
  static string MemberName(FieldInfo field) {
    string name = field.Name;
    return name.StartsWith("<") ? name.Substring(1, name.IndexOf('>') - 1) : name;
  }

  static string FloatBits(float value) { return BitConverter.ToInt32(BitConverter.GetBytes(value), 0).ToString("x8"); }

  // Fills every value of a record with a different number, so that a value read into the wrong
  // member shows. Building names come from the same text object in every city, as the release's
  // literals did, so the stream refers back to the first copy.
  sealed class Filler {
    int next;
    public Filler(int seed) { next = seed; }

    // `owner` is the member that holds the record being filled.
    public object Make(Type type, string owner) {
      ++next;
      if (type == typeof(int)) return next * 7 - 300;
      if (type == typeof(double)) return next * 1.0000001 + 0.1;
      if (type == typeof(float)) return (float)(next * 0.37);
      if (type == typeof(bool)) return next % 3 == 0;
      if (type == typeof(string)) return owner == "GasTank1" ? "Gas tank" : owner == "GasTank2" ? "Second gas tank" : "Bank";
      if (type == typeof(double[])) return new double[] { next * 10.5, next * 21.0, next * 42.25, next * 84.125, next * 1e300 };
      object record = Activator.CreateInstance(type);
      foreach (FieldInfo field in type.GetFields(Members)) {
        field.SetValue(record, field.FieldType.IsPrimitive || field.FieldType == typeof(string) || field.FieldType.IsArray
                                   ? Make(field.FieldType, owner) : Make(field.FieldType, MemberName(field)));
      }
      return record;
    }
  }

  static GameDataModel Build(int cities, int seed, DateTime timeStamp, string cityName) {
    var filler = new Filler(seed);
    var data = new GameDataModel();
    foreach (FieldInfo field in typeof(GameDataModel).GetFields(Members)) {
      if (field.FieldType == typeof(List<CityModel>) || field.FieldType == typeof(DateTime)) continue;
      field.SetValue(data, filler.Make(field.FieldType, MemberName(field)));
    }
    data.WorldName = "Default";
    data.TimeStamp = timeStamp;
    // Added one by one, as the release built it: the item array keeps spare null slots.
    var list = new List<CityModel>();
    for (int i = 0; i < cities; ++i) {
      var city = (CityModel)filler.Make(typeof(CityModel), "City");
      city.Id = i;
      city.Name = cityName + i;
      list.Add(city);
    }
    data.Cities = list;
    return data;
  }

  static void Print(StringBuilder text, string path, object value) {
    if (value == null) {
      text.Append(path).Append("\tnull\n");
    } else if (value is int) {
      text.Append(path).Append('\t').Append((int)value).Append('\n');
    } else if (value is double) {
      text.Append(path).Append('\t').Append(BitConverter.DoubleToInt64Bits((double)value).ToString("x16")).Append('\n');
    } else if (value is float) {
      text.Append(path).Append('\t').Append(FloatBits((float)value)).Append('\n');
    } else if (value is bool) {
      text.Append(path).Append('\t').Append((bool)value ? 1 : 0).Append('\n');
    } else if (value is string) {
      text.Append(path).Append('\t').Append((string)value).Append('\n');
    } else if (value is DateTime) {
      var time = (DateTime)value;
      text.Append(path).Append('\t').Append(time.Ticks).Append('/').Append((int)time.Kind).Append('\n');
    } else if (value is IList) {
      var list = (IList)value;
      text.Append(path).Append(".Count\t").Append(list.Count).Append('\n');
      for (int i = 0; i < list.Count; ++i) Print(text, path + "[" + i + "]", list[i]);
    } else {
      foreach (FieldInfo field in value.GetType().GetFields(Members)) {
        Print(text, (path.Length == 0 ? "" : path + ".") + MemberName(field), field.GetValue(value));
      }
    }
  }

  static void Write(string folder, string prefix, string shape, GameDataModel data) {
    using (var file = File.Create(Path.Combine(folder, prefix + "-" + shape + ".dat"))) {
      new BinaryFormatter().Serialize(file, data);
    }
    var text = new StringBuilder();
    Print(text, "", data);
    File.WriteAllText(Path.Combine(folder, prefix + "-" + shape + ".txt"), text.ToString(), new UTF8Encoding(false));
  }

  static int Main(string[] args) {
    if (args.Length != 3 || args[0] != "write") {
      Console.Error.WriteLine("usage: Omnibus.exe write <folder> <prefix>");
      return 2;
    }
    var saved = new DateTime(2021, 3, 14, 15, 9, 26, DateTimeKind.Local).AddTicks(5358979);
    Write(args[1], args[2], "nine-cities", Build(9, 0, saved, "City "));
    // Five cities: spare null slots written as one run of nulls.
    Write(args[1], args[2], "five-cities", Build(5, 1000, new DateTime(saved.Ticks, DateTimeKind.Utc), "城市 "));
    // Three cities: a single spare slot, and a station that never got a grade.
    var three = Build(3, 2000, saved, "Town ");
    three.Cities[1].Station.StationBuildingType = 0;
    Write(args[1], args[2], "three-cities-grade-0", three);
    // Files no conversion can use: more cities than the game has, and a city without its bank.
    Write(args[1], args[2], "ten-cities", Build(10, 3000, saved, "City "));
    var noBank = Build(2, 4000, saved, "City ");
    noBank.Cities[0].Bank = null;
    Write(args[1], args[2], "city-without-bank", noBank);
    return 0;
  }
}
