// The Mono side of the record-file peer test and benchmark. It declares the four record classes with the
// game's names, member order and types, and serializes them with the runtime's binary formatter.
//   mono DressUp.exe write DIR          writes every fixture as DIR/<name>.bin
//   mono DressUp.exe dump DIR OUT       reads every DIR/*.bin and prints "name: record" lines to OUT
//   mono DressUp.exe bench N OUT        times writing and reading a role and a 50-element scene
// The fixtures must stay the same as the C++ ones in RecordShapes.h.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable] public class LocalData { public int SaveID; }

[Serializable] public enum RoomMoveType { None = 0, Bg = 1, Decorate = 2, Chat = 3, Word = 4, Role = 5 }

[Serializable] public class LocalRoleData : LocalData {
    public int ID; public int PoseID; public int FaceID;
    public float posX; public float posY; public float scale;
    public bool isTurn; public float RotateValue;
    public List<int> DressIDList = new List<int>();
    public string BodyColor; public string HairColor; public string NickName; public string Des;
    public bool isFirend;
    private List<int> roleData; private List<int> selectData;
    public bool isSettedHairColor;
    public List<int> RoleDataIDList { get { if (roleData == null) roleData = new List<int>(); return roleData; } set { roleData = value; } }
    public List<int> SelectData { get { if (selectData == null) selectData = new List<int>(); return selectData; } set { selectData = value; } }
    public List<int> RawRoleData { get { return roleData; } }
    public List<int> RawSelectData { get { return selectData; } }
}

[Serializable] public class LocalRoomDataItem : LocalData {
    public float posX; public float posY; public RoomMoveType type;
    public int ID; public int PoseID; public int FaceID;
    public string Text; public float scale; public bool isTurn; public string ColorString; public float RotateValue;
}

[Serializable] public class LocalRoomData : LocalData {
    public int BGID;
    public List<LocalRoomDataItem> localRoomDataItems = new List<LocalRoomDataItem>();
}

[Serializable] public class LocalMakerRoleData : LocalData {
    public List<LocalRoomDataItem> makerRoleItems = new List<LocalRoomDataItem>();
}

// An older role shape without the two later lists, written under the name "LocalRoleData".
[Serializable] public class OldLocalRoleData : LocalData {
    public int ID; public string NickName;
}
class OldNameBinder : SerializationBinder {
    public override Type BindToType(string assembly, string type) { return null; }
    public override void BindToName(Type t, out string assembly, out string name) {
        assembly = null;
        name = t == typeof(OldLocalRoleData) ? "LocalRoleData" : null;
    }
}

public static class RecordPeer {
    static readonly string[] Texts = { "你好！", "Hi", "星星", "" };

    static LocalRoomDataItem Item(float x, float y, RoomMoveType t, int id, string text, float scale, bool turn, string color, float rot, int save) {
        var i = new LocalRoomDataItem();
        i.posX = x; i.posY = y; i.type = t; i.ID = id; i.Text = text; i.scale = scale; i.isTurn = turn;
        i.ColorString = color; i.RotateValue = rot; i.SaveID = save;
        return i;
    }

    static Dictionary<string, object> Fixtures() {
        var f = new Dictionary<string, object>();

        var full = new LocalRoleData();
        full.PoseID = 7; full.FaceID = -3; full.posX = -12.5f; full.posY = 1e10f; full.scale = -0.75f;
        full.isTurn = true; full.RotateValue = 359.9f;
        foreach (var n in new[] { 1001, 1002, int.MaxValue, int.MinValue, -1 }) full.DressIDList.Add(n);
        full.BodyColor = "FFE0BD"; full.HairColor = "FFE0BD"; full.NickName = "小红"; full.Des = "喜欢跳舞的女孩";
        full.isFirend = true;
        foreach (var n in new[] { 10001, 20002, 30003, 40004 }) full.RoleDataIDList.Add(n);
        full.SelectData = new List<int>();
        full.isSettedHairColor = true; full.SaveID = int.MaxValue;
        f["role_full"] = full;

        var nulls = new LocalRoleData();
        nulls.SaveID = -1;
        f["role_nulls"] = nulls;

        var room = new LocalRoomData();
        room.BGID = 20001; room.SaveID = 3;
        room.localRoomDataItems.Add(Item(-100.25f, 50f, RoomMoveType.Decorate, 30001, null, 1.5f, false, null, 45f, 0));
        room.localRoomDataItems.Add(Item(0f, -0f, RoomMoveType.Chat, 30002, "你好！", 1f, true, null, 0f, 0));
        room.localRoomDataItems.Add(Item(3.25f, 8f, RoomMoveType.Word, 30003, "你好！", 0.5f, false, "FF00FFFF", -90f, 0));
        f["room"] = room;

        var empty = new LocalRoomData();
        f["room_empty"] = empty;

        var maker = new LocalMakerRoleData();
        for (int i = 1; i <= 5; i++) {
            var it = Item(i * 100f, -i * 10f, RoomMoveType.None, 0, null, 1f, i % 2 == 0, null, 0f, i);
            it.PoseID = i == 3 ? 0 : 40000 + i; it.FaceID = i;
            maker.makerRoleItems.Add(it);
        }
        f["maker"] = maker;

        f["room_big"] = BigRoom();
        f["room_scene"] = SceneRoom();
        return f;
    }

    // A scene as the editor writes one by the element rules: a flipped, turned, scaled decoration, a bubble with
    // its text and a coloured word; only the fields the rules name are set.
    static LocalRoomData SceneRoom() {
        var room = new LocalRoomData();
        room.BGID = 20002; room.SaveID = 7;
        room.localRoomDataItems.Add(Item(-420f, 120f, RoomMoveType.Decorate, 30013, null, 1.125f, true, null, 30f, 0));
        room.localRoomDataItems.Add(Item(380f, 250f, RoomMoveType.Chat, 40001, "你好呀！", 1f, false, null, 0f, 0));
        room.localRoomDataItems.Add(Item(160f, -260f, RoomMoveType.Word, 50001, null, 0.875f, false, "FF6FA5FF", 337.5f, 0));
        return room;
    }

    static LocalRoomData BigRoom() {
        var room = new LocalRoomData();
        room.BGID = 20002; room.SaveID = 42;
        for (int i = 0; i < 50; i++) {
            var t = (RoomMoveType)(2 + i % 3);
            room.localRoomDataItems.Add(Item(i * 1.5f, i * -2.25f, t, 30000 + i, t == RoomMoveType.Chat ? Texts[i % 4] : null,
                1f + i * 0.01f, i % 5 == 0, t == RoomMoveType.Word ? "FFAA00FF" : null, i * 7.5f, 0));
        }
        return room;
    }

    static string F(float v) { return BitConverter.ToInt32(BitConverter.GetBytes(v), 0).ToString("X8"); }
    static string S(string s) { return s == null ? "null" : "\"" + s + "\""; }
    static string L(List<int> l) {
        if (l == null) return "null";
        var sb = new StringBuilder("[");
        for (int i = 0; i < l.Count; i++) { if (i > 0) sb.Append(','); sb.Append(l[i].ToString(CultureInfo.InvariantCulture)); }
        return sb.Append("](cap ").Append(l.Capacity).Append(')').ToString();
    }
    static string I(LocalRoomDataItem i) {
        if (i == null) return "null";
        return "LocalRoomDataItem{posX=" + F(i.posX) + ",posY=" + F(i.posY) + ",type=" + (int)i.type + ",ID=" + i.ID +
            ",PoseID=" + i.PoseID + ",FaceID=" + i.FaceID + ",Text=" + S(i.Text) + ",scale=" + F(i.scale) +
            ",isTurn=" + i.isTurn + ",ColorString=" + S(i.ColorString) + ",RotateValue=" + F(i.RotateValue) +
            ",SaveID=" + i.SaveID + "}";
    }
    static string Items(List<LocalRoomDataItem> l) {
        if (l == null) return "null";
        var sb = new StringBuilder("[");
        for (int k = 0; k < l.Count; k++) { if (k > 0) sb.Append(';'); sb.Append(I(l[k])); }
        return sb.Append("](cap ").Append(l.Capacity).Append(')').ToString();
    }
    static string Print(object o) {
        var r = o as LocalRoleData;
        if (r != null)
            return "LocalRoleData{ID=" + r.ID + ",PoseID=" + r.PoseID + ",FaceID=" + r.FaceID + ",posX=" + F(r.posX) +
                ",posY=" + F(r.posY) + ",scale=" + F(r.scale) + ",isTurn=" + r.isTurn + ",RotateValue=" + F(r.RotateValue) +
                ",DressIDList=" + L(r.DressIDList) + ",BodyColor=" + S(r.BodyColor) + ",HairColor=" + S(r.HairColor) +
                ",NickName=" + S(r.NickName) + ",Des=" + S(r.Des) + ",isFirend=" + r.isFirend + ",roleData=" + L(r.RawRoleData) +
                ",selectData=" + L(r.RawSelectData) + ",isSettedHairColor=" + r.isSettedHairColor + ",SaveID=" + r.SaveID + "}";
        var room = o as LocalRoomData;
        if (room != null)
            return "LocalRoomData{BGID=" + room.BGID + ",localRoomDataItems=" + Items(room.localRoomDataItems) + ",SaveID=" + room.SaveID + "}";
        var maker = o as LocalMakerRoleData;
        if (maker != null)
            return "LocalMakerRoleData{makerRoleItems=" + Items(maker.makerRoleItems) + ",SaveID=" + maker.SaveID + "}";
        return "unknown " + (o == null ? "null" : o.GetType().Name);
    }

    static byte[] Bytes(object o) {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, o);
        return ms.ToArray();
    }

    public static int Main(string[] args) {
        var utf8 = new UTF8Encoding(false);
        if (args.Length == 2 && args[0] == "write") {
            Directory.CreateDirectory(args[1]);
            foreach (var kv in Fixtures()) File.WriteAllBytes(Path.Combine(args[1], kv.Key + ".bin"), Bytes(kv.Value));
            var old = new OldLocalRoleData(); old.ID = 5; old.NickName = "旧的"; old.SaveID = 9;
            var bf = new BinaryFormatter(); bf.Binder = new OldNameBinder();
            using (var fs = File.Create(Path.Combine(args[1], "role_old.bin"))) bf.Serialize(fs, old);
            return 0;
        }
        if (args.Length == 3 && args[0] == "dump") {
            var files = Directory.GetFiles(args[1], "*.bin");
            Array.Sort(files, StringComparer.Ordinal);
            using (var w = new StreamWriter(args[2], false, utf8)) {
                foreach (var file in files) {
                    string line;
                    try {
                        using (var fs = File.OpenRead(file)) line = Print(new BinaryFormatter().Deserialize(fs));
                    } catch (Exception e) { line = "error " + e.GetType().Name + ": " + e.Message.Replace('\n', ' '); }
                    w.Write(Path.GetFileNameWithoutExtension(file) + ": " + line + "\n");
                }
            }
            return 0;
        }
        if (args.Length == 3 && args[0] == "bench") {
            int n = int.Parse(args[1], CultureInfo.InvariantCulture);
            var f = Fixtures();
            var sb = new StringBuilder();
            foreach (var name in new[] { "role_full", "room_big" }) {
                object rec = f[name];
                var bytes = Bytes(rec);
                for (int i = 0; i < n / 10; i++) Bytes(rec);  // warm up
                var sw = Stopwatch.StartNew();
                for (int i = 0; i < n; i++) Bytes(rec);
                double write = n / sw.Elapsed.TotalSeconds;
                var bf = new BinaryFormatter();
                sw = Stopwatch.StartNew();
                for (int i = 0; i < n; i++) bf.Deserialize(new MemoryStream(bytes));
                double read = n / sw.Elapsed.TotalSeconds;
                sb.Append(name).Append(" write ").Append(write.ToString("F0", CultureInfo.InvariantCulture))
                  .Append(" read ").Append(read.ToString("F0", CultureInfo.InvariantCulture)).Append('\n');
            }
            File.WriteAllText(args[2], sb.ToString(), utf8);
            return 0;
        }
        Console.Error.WriteLine("usage: write DIR | dump DIR OUT | bench N OUT");
        return 2;
    }
}
