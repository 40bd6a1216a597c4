// JsonCursor: the enter/leave semantics, getters with defaults, building, and files.
#include "json/json_cursor.h"

#include <gtest/gtest.h>

#include "json/json_test_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <sys/resource.h>
#include <csignal>

namespace {

// gtest's fatal ASSERT macros need a void function, so a failed open is only recorded here. The
// cursor is then returned without a document, and the caller's later checks fail on their own.
JsonCursor Open(const char* text) {
  JsonCursor json;
  EXPECT_TRUE(json.JsonOpenBytes(QByteArray(text)));
  return json;
}

// An object entered as a list acts as a list of one element, itself. Asking past the end keeps
// returning false rather than restarting. JsonGetValue("") gives the current value, so comparing
// it with root() shows the leave returned to the root.
TEST(JsonCursor, EnterListOnAnObjectYieldsItOnce) {
  JsonCursor json = Open(R"({"ingredient": {"item": "minecraft:sand"}})");
  ASSERT_TRUE(json.JsonEnterList("ingredient"));
  ASSERT_TRUE(json.JsonNextElement());
  EXPECT_EQ(json.JsonGetString("item", ""), "minecraft:sand");
  EXPECT_FALSE(json.JsonNextElement());
  EXPECT_FALSE(json.JsonNextElement());
  json.JsonLeaveList();
  EXPECT_EQ(json.JsonGetValue(""), json.root());
}

// An empty array can still be entered; it yields no element but needs its JsonLeaveList all the
// same.
TEST(JsonCursor, EnterListOnAnEmptyArray) {
  JsonCursor json = Open(R"({"pattern": []})");
  ASSERT_TRUE(json.JsonEnterList("pattern"));
  EXPECT_FALSE(json.JsonNextElement());
  json.JsonLeaveList();
  EXPECT_EQ(json.JsonGetValue(""), json.root());
}

// For a string, a number, null or a missing name, every enter call fails without pushing a frame.
// So no leave is owed, and the cursor stays on the root, as the final read confirms.
TEST(JsonCursor, EnterListOnScalarsOrMissingFailsAndChangesNothing) {
  JsonCursor json = Open(R"({"s": "x", "n": 1, "z": null})");
  for (const char* name : {"s", "n", "z", "missing"}) {
    EXPECT_FALSE(json.JsonEnterList(name)) << name;
    EXPECT_FALSE(json.JsonEnterObject(name)) << name;
    EXPECT_FALSE(json.JsonEnterMembers(name)) << name;
    EXPECT_EQ(json.JsonGetValue(""), json.root()) << name;
  }
  // Still at the root, with nothing left on the stack to leave.
  EXPECT_EQ(json.JsonGetString("s", "d"), "x");
}

TEST(JsonCursor, ArrayElementsInOrder) {
  JsonCursor json = Open(R"({"pattern": ["AAA", " E ", 3, " E "]})");
  ASSERT_TRUE(json.JsonEnterList("pattern"));
  QStringList rows;
  while (json.JsonNextElement()) rows.append(json.JsonGetString("", "?"));
  json.JsonLeaveList();
  EXPECT_EQ(rows, (QStringList{"AAA", " E ", "?", " E "}));
}

TEST(JsonCursor, NestedListIterationRestoresIndexAndCount) {
  JsonCursor json = Open(R"({"ingredients": [[{"item": "a"}, {"item": "b"}], {"tag": "t"},
                              [], {"item": "c"}]})");
  ASSERT_TRUE(json.JsonEnterList("ingredients"));
  QStringList seen;
  while (json.JsonNextElement()) {
    QStringList alternatives;
    // Entering "" enters the current element. An array element is walked item by item, an object
    // element counts as one alternative, and the empty array adds none, which joins to "". {"tag":
    // "t"} lacks "item", so the default "#t" is used. After each inner leave the outer walk
    // resumes at the next element.
    if (json.JsonEnterList("")) {
      while (json.JsonNextElement()) {
        alternatives.append(json.JsonGetString("item", "#" + json.JsonGetString("tag", "")));
      }
      json.JsonLeaveList();
    }
    seen.append(alternatives.join('|'));
  }
  json.JsonLeaveList();
  EXPECT_EQ(seen, (QStringList{"a|b", "#t", "", "c"}));
  EXPECT_EQ(json.JsonGetValue(""), json.root());
}

TEST(JsonCursor, MembersInMemberOrder) {
  JsonCursor json = Open(R"({"key": {"B": {"item": "b"}, "A": {"item": "a"}, "C": 1}})");
  // Members come in the object's own order, A, B, C, not the B, A, C of the text. During the walk
  // the current value is the member's value, so "item" is read from it, and the number under "C"
  // falls back to "-".
  ASSERT_TRUE(json.JsonEnterMembers("key"));
  QStringList keys;
  QStringList items;
  while (json.JsonNextMember()) {
    keys.append(json.JsonMemberKey());
    items.append(json.JsonGetString("item", "-"));
  }
  // A finished member walk keeps returning false.
  EXPECT_FALSE(json.JsonNextMember());
  json.JsonLeaveMembers();
  EXPECT_EQ(keys, (QStringList{"A", "B", "C"}));
  EXPECT_EQ(items, (QStringList{"a", "b", "-"}));
  EXPECT_EQ(json.JsonGetValue(""), json.root());
}

TEST(JsonCursor, EnterMembersOfTheCurrentValue) {
  JsonCursor json = Open(R"({"b": 2, "a": 1})");
  ASSERT_TRUE(json.JsonEnterMembers(""));
  int sum = 0;
  while (json.JsonNextMember()) sum += json.JsonGetInteger("", 0);
  json.JsonLeaveMembers();
  EXPECT_EQ(sum, 3);
  EXPECT_EQ(json.JsonGetValue(""), json.root());
}

TEST(JsonCursor, EnterMembersOnANonObjectFailsAndRestores) {
  JsonCursor json = Open(R"({"list": [1], "s": "x"})");
  ASSERT_TRUE(json.JsonEnterList("list"));
  ASSERT_TRUE(json.JsonNextElement());
  const JsonValue* element = json.JsonGetValue("");
  EXPECT_FALSE(json.JsonEnterMembers(""));  // pushes a restore point, then leaves it
  EXPECT_EQ(json.JsonGetValue(""), element);
  // The list has one element, already taken, so false here shows the failed members attempt left
  // the list's position unchanged instead of resetting it.
  EXPECT_FALSE(json.JsonNextElement());  // the list iteration is intact
  json.JsonLeaveList();
  EXPECT_EQ(json.JsonGetValue(""), json.root());
  // Member walks accept only objects. JsonEnterList took an object as a one-element list, but here
  // an array is refused.
  EXPECT_FALSE(json.JsonEnterMembers("list"));
  EXPECT_EQ(json.JsonGetValue(""), json.root());
}

TEST(JsonCursor, EnterObjectAndLeave) {
  JsonCursor json = Open(R"({"result": {"item": "x", "count": 2}})");
  ASSERT_TRUE(json.JsonEnterObject("result"));
  EXPECT_EQ(json.JsonGetString("item", ""), "x");
  EXPECT_EQ(json.JsonGetInteger("count", 1), 2);
  json.JsonLeaveObject();
  EXPECT_EQ(json.JsonGetValue(""), json.root());
  // After the leave, "item" is looked up on the root, which has none.
  EXPECT_EQ(json.JsonGetString("item", "none"), "none");
}

TEST(JsonCursor, MemberIterationInsideListIteration) {
  JsonCursor json = Open(R"([{"b": 1, "a": 2}, {"c": 3}])");
  ASSERT_TRUE(json.JsonEnterList(""));
  QStringList seen;
  while (json.JsonNextElement()) {
    // Each element gets its own member walk pushed over the list walk, and leaving it returns the
    // list walk to the same position.
    ASSERT_TRUE(json.JsonEnterMembers(""));
    while (json.JsonNextMember()) {
      seen.append(json.JsonMemberKey() + "=" + QString::number(json.JsonGetInteger("", 0)));
    }
    json.JsonLeaveMembers();
  }
  json.JsonLeaveList();
  EXPECT_EQ(seen, (QStringList{"a=2", "b=1", "c=3"}));
}

TEST(JsonCursor, NestedMemberIterations) {
  JsonCursor json = Open(R"({"x": {"q": 1, "p": 2}, "w": {"r": 3}})");
  ASSERT_TRUE(json.JsonEnterMembers(""));
  QStringList seen;
  while (json.JsonNextMember()) {
    // The outer key is saved first, because inside the inner walk JsonMemberKey reports the inner
    // member's key.
    QString outer = json.JsonMemberKey();
    ASSERT_TRUE(json.JsonEnterMembers(""));
    while (json.JsonNextMember()) seen.append(outer + "." + json.JsonMemberKey());
    json.JsonLeaveMembers();
  }
  json.JsonLeaveMembers();
  EXPECT_EQ(seen, (QStringList{"w.r", "x.p", "x.q"}));
}

TEST(JsonCursor, GetIntegerTruncatesTowardZero) {
  JsonCursor json = Open(R"({"a": 2.7, "b": -2.7, "c": 3, "d": -0.5, "e": 1e300, "f": -1e300})");
  // A stored double is cut toward zero: 2.7 gives 2, -2.7 gives -2, and -0.5 gives 0.
  EXPECT_EQ(json.JsonGetInteger("a", 9), 2);
  EXPECT_EQ(json.JsonGetInteger("b", 9), -2);
  EXPECT_EQ(json.JsonGetInteger("c", 9), 3);
  EXPECT_EQ(json.JsonGetInteger("d", 9), 0);
  // Out of range: the nearest end (a choice of ours; the conversion is otherwise undefined).
  EXPECT_EQ(json.JsonGetInteger("e", 9), std::numeric_limits<qint32>::max());
  EXPECT_EQ(json.JsonGetInteger("f", 9), std::numeric_limits<qint32>::min());
}

TEST(JsonCursor, GetIntegerKeepsTheLow32Bits) {
  JsonCursor json = Open(R"({"a": 4294967297, "b": 2147483648, "c": -4294967296, "d": -1,
                             "e": 9223372036854775807})");
  // A stored integer wraps instead, keeping only its low 32 bits read as signed. 4294967297 is
  // 2^32+1, giving 1. 2147483648 is 2^31, giving the 32-bit minimum. -4294967296 is -2^32, giving
  // 0. The 64-bit maximum has all low bits set, giving -1.
  EXPECT_EQ(json.JsonGetInteger("a", 9), 1);
  EXPECT_EQ(json.JsonGetInteger("b", 9), std::numeric_limits<qint32>::min());
  EXPECT_EQ(json.JsonGetInteger("c", 9), 0);
  EXPECT_EQ(json.JsonGetInteger("d", 9), -1);
  EXPECT_EQ(json.JsonGetInteger("e", 9), -1);
}

TEST(JsonCursor, GetDoubleConvertsIntegers) {
  JsonCursor json = Open(R"({"a": 3, "b": 0.35, "c": "1.5", "d": true})");
  // An integer widens to double, but the string "1.5" and true are not converted and give the
  // default.
  EXPECT_EQ(json.JsonGetDouble("a", 9.0), 3.0);
  EXPECT_EQ(json.JsonGetDouble("b", 9.0), 0.35);
  EXPECT_EQ(json.JsonGetDouble("c", 9.0), 9.0);
  EXPECT_EQ(json.JsonGetDouble("d", 9.0), 9.0);
}

TEST(JsonCursor, GettersGiveTheDefaultOnWrongTypes) {
  JsonCursor json =
      Open(R"({"n": 1, "f": 1.5, "s": "2", "b": true, "z": null, "a": [1], "o": {}})");
  // The getters convert only between integer and double. A number is no string, a number-like
  // string is no number, and null is neither false nor zero. Arrays and objects never stand in for
  // scalars.
  for (const char* name : {"n", "f", "b", "z", "a", "o", "missing"}) {
    EXPECT_EQ(json.JsonGetString(name, "def"), "def") << name;
  }
  for (const char* name : {"s", "b", "z", "a", "o", "missing"}) {
    EXPECT_EQ(json.JsonGetInteger(name, 77), 77) << name;
    EXPECT_EQ(json.JsonGetDouble(name, 7.5), 7.5) << name;
  }
  for (const char* name : {"n", "f", "s", "z", "a", "o", "missing"}) {
    EXPECT_TRUE(json.JsonGetBoolean(name, true)) << name;
    EXPECT_FALSE(json.JsonGetBoolean(name, false)) << name;
  }
  EXPECT_TRUE(json.JsonGetBoolean("b", false));
  EXPECT_EQ(json.JsonGetString("s", "def"), "2");
}

TEST(JsonCursor, NamedMemberOfANonObjectIsMissing) {
  JsonCursor json = Open(R"(["x"])");
  // A name on a non-object finds nothing: "0" is not read as an index, and JsonGetValue gives
  // nullptr. On an element, "" reads the element itself and any other name misses.
  EXPECT_EQ(json.JsonGetString("0", "def"), "def");
  EXPECT_EQ(json.JsonGetValue("x"), nullptr);
  ASSERT_TRUE(json.JsonEnterList(""));
  ASSERT_TRUE(json.JsonNextElement());
  EXPECT_EQ(json.JsonGetString("", "def"), "x");
  EXPECT_EQ(json.JsonGetString("x", "def"), "def");
  json.JsonLeaveList();
}

TEST(JsonCursor, GetStringList) {
  JsonCursor json = Open(R"({"values": ["a", 1, "b"], "one": {"x": 1}, "s": "x"})");
  QStringList list{"kept"};
  // Strings are appended after what the list already holds. An element that is not a string adds
  // an empty string instead of being dropped.
  EXPECT_TRUE(json.JsonGetStringList("values", list));
  EXPECT_EQ(list, (QStringList{"kept", "a", "", "b"}));
  QStringList single;
  EXPECT_TRUE(json.JsonGetStringList("one", single));  // an object is a list of one
  EXPECT_EQ(single, QStringList{""});
  QStringList none;
  // A scalar or a missing name gives false and leaves the list untouched. Afterwards the cursor is
  // still on the root, so no frame is left behind by any of these calls.
  EXPECT_FALSE(json.JsonGetStringList("s", none));
  EXPECT_FALSE(json.JsonGetStringList("missing", none));
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(json.JsonGetValue(""), json.root());
}

TEST(JsonCursor, NoDocumentIsHarmless) {
  // With no document, every enter, walk and add returns false. Leaves and setters do nothing,
  // getters give their defaults, and export gives no buffer.
  JsonCursor json;
  EXPECT_FALSE(json.hasDocument());
  EXPECT_FALSE(json.JsonEnterList(""));
  EXPECT_FALSE(json.JsonEnterMembers(""));
  EXPECT_FALSE(json.JsonEnterObject(""));
  EXPECT_FALSE(json.JsonNextElement());
  EXPECT_FALSE(json.JsonNextMember());
  json.JsonLeaveList();
  json.JsonLeaveMembers();
  json.JsonLeaveObject();
  EXPECT_EQ(json.JsonGetString("", "d"), "d");
  EXPECT_EQ(json.JsonGetInteger("", 5), 5);
  json.JsonSetString("a", "b");
  json.JsonSetString("", "b");
  EXPECT_FALSE(json.JsonAddArray("a"));
  EXPECT_FALSE(json.JsonAddObject("a"));
  EXPECT_FALSE(json.JsonAppendElement());
  EXPECT_FALSE(json.JsonExportBuffer().has_value());
  json.JsonCloseDocument();
}

TEST(JsonCursor, AFailedOpenLeavesNoDocument) {
  JsonCursor json = Open("{}");
  ASSERT_TRUE(json.hasDocument());
  // A failed open discards the document that was open before rather than keeping it.
  EXPECT_FALSE(json.JsonOpenBytes(QByteArray("{")));
  EXPECT_FALSE(json.hasDocument());
  EXPECT_FALSE(json.JsonExportBuffer().has_value());
}

TEST(JsonCursor, ByteOrderMarkGivesNoDocument) {
  JsonCursor json;
  // Bytes that begin with the UTF-8 byte-order mark are refused as a whole.
  EXPECT_FALSE(json.JsonOpenBytes(QByteArray("\xef\xbb\xbf{\"type\":\"smelting\"}")));
  EXPECT_FALSE(json.hasDocument());
}

TEST(JsonCursor, OpeningANewDocumentResetsTheStack) {
  JsonCursor json = Open(R"({"a": [1, 2]})");
  ASSERT_TRUE(json.JsonEnterList("a"));
  ASSERT_TRUE(json.JsonNextElement());
  // Opening replaces the document and empties the frame stack, so the walk begun on the old
  // document is gone.
  ASSERT_TRUE(json.JsonOpenBytes(QByteArray(R"({"b": 1})")));
  EXPECT_FALSE(json.JsonNextElement());  // no list under iteration any more
  json.JsonLeaveList();                  // ignored: nothing to leave
  EXPECT_EQ(json.JsonGetInteger("b", 0), 1);
  json.JsonCloseDocument();
  EXPECT_FALSE(json.hasDocument());
}

TEST(JsonCursor, UnmatchedLeavesAreIgnored) {
  JsonCursor json = Open(R"({"o": {"x": 1}, "l": [5]})");
  // Each leave removes only a frame of its own kind. A leave of the wrong kind, or a leave when
  // only the root remains, does nothing.
  ASSERT_TRUE(json.JsonEnterObject("o"));
  json.JsonLeaveList();     // wrong family: ignored
  json.JsonLeaveMembers();  // wrong family: ignored
  EXPECT_EQ(json.JsonGetInteger("x", 0), 1);
  json.JsonLeaveObject();
  json.JsonLeaveObject();  // only the root is left: ignored
  EXPECT_EQ(json.JsonGetValue(""), json.root());
  ASSERT_TRUE(json.JsonEnterList("l"));
  json.JsonLeaveObject();  // wrong family: ignored
  ASSERT_TRUE(json.JsonNextElement());
  EXPECT_EQ(json.JsonGetInteger("", 0), 5);
  json.JsonLeaveList();
  EXPECT_EQ(json.JsonGetValue(""), json.root());
}

// --- building ------------------------------------------------------------------------

TEST(JsonCursorBuild, SetReplacesWhateverTheValueHeld) {
  JsonCursor json;
  json.JsonNewDocument();
  json.JsonSetInteger("n", 1);
  // Setting an existing name replaces its value whatever its kind, so three members remain. The
  // 1.0 stays a double but is exported as "1" by the number format.
  json.JsonSetString("n", "now text");
  json.JsonSetDouble("d", 1.0);
  json.JsonSetBoolean("b", true);
  EXPECT_EQ(json.JsonGetString("n", ""), "now text");
  EXPECT_TRUE(json.JsonGetValue("d")->isDouble());  // a double stays a double, even 1.0
  EXPECT_EQ(json.root()->asObject().size(), 3u);
  // "b" is in bucket 34, "d" in 36, "n" in 46.
  EXPECT_EQ(*json.JsonExportBuffer(),
            QByteArray("{\r\n  \"b\": true,\r\n  \"d\": 1,\r\n  \"n\": \"now text\"\r\n}"));
}

TEST(JsonCursorBuild, AppendElementThenSetOrAddArrayWithEmptyName) {
  JsonCursor json;
  json.JsonNewDocument();
  ASSERT_TRUE(json.JsonAddArray("l"));
  // An appended element starts as an empty object and becomes the current value. JsonSetString("")
  // then replaces it with a string, and JsonAddArray("") replaces it with an array and enters that
  // array.
  ASSERT_TRUE(json.JsonAppendElement());  // an empty object
  ASSERT_TRUE(json.JsonAppendElement());
  json.JsonSetString("", "s");  // a string element
  ASSERT_TRUE(json.JsonAppendElement());
  ASSERT_TRUE(json.JsonAddArray(""));  // an array element
  ASSERT_TRUE(json.JsonAppendElement());
  json.JsonSetInteger("", 7);
  json.JsonLeaveList();
  json.JsonLeaveList();
  EXPECT_EQ(json.JsonGetValue(""), json.root());
  EXPECT_EQ(*json.JsonExportBuffer(), QByteArray("{\r\n  \"l\": [\r\n      {},\r\n      \"s\",\r\n"
                                                 "      [\r\n        7\r\n      ]\r\n    ]\r\n}"));
}

TEST(JsonCursorBuild, AddObjectTakesEmptyNameAsAName) {
  JsonCursor json;
  json.JsonNewDocument();
  // At the root an empty name is an ordinary member name, so this adds a member called "" and
  // enters it.
  ASSERT_TRUE(json.JsonAddObject(""));
  json.JsonSetInteger("x", 1);
  json.JsonLeaveObject();
  EXPECT_EQ(*json.JsonExportBuffer(), QByteArray("{\r\n  \"\": {\r\n      \"x\": 1\r\n    }\r\n}"));
}

TEST(JsonCursorBuild, AddingToANonObjectFails) {
  JsonCursor json;
  json.JsonNewDocument();
  json.JsonAddArray("l");
  EXPECT_FALSE(json.JsonAddObject("x"));  // the current value is the array
  EXPECT_FALSE(json.JsonAddArray("x"));
  // While the current value is the array, named setters are ignored as well, so "l" stays empty.
  json.JsonSetString("x", "ignored");
  json.JsonLeaveList();
  EXPECT_EQ(*json.JsonExportBuffer(), QByteArray("{\r\n  \"l\": []\r\n}"));
}

TEST(JsonCursorBuild, AppendElementOutsideAnArrayFails) {
  JsonCursor json;
  json.JsonNewDocument();
  // Appending needs an array as the current value; both the root object and an entered object
  // refuse.
  EXPECT_FALSE(json.JsonAppendElement());
  ASSERT_TRUE(json.JsonAddObject("o"));
  EXPECT_FALSE(json.JsonAppendElement());
  json.JsonLeaveObject();
}

TEST(JsonCursorBuild, AddArrayLeavesRestoreTheOuterIteration) {
  // Building inside a read iteration: the saved index and count come back on leave.
  JsonCursor json = Open(R"({"l": [{}, {}, {}]})");
  ASSERT_TRUE(json.JsonEnterList("l"));
  int seen = 0;
  while (json.JsonNextElement()) {
    // Each element being read is an object, so "inner" is added to it. The outer walk's frame
    // keeps its position across this building, so all three elements are visited.
    ASSERT_TRUE(json.JsonAddArray("inner"));
    json.JsonAppendElement();
    json.JsonAppendElement();
    json.JsonLeaveList();
    ++seen;
  }
  json.JsonLeaveList();
  EXPECT_EQ(seen, 3);
  const JsonArray& l = json.root()->asObject().find("l")->asArray();
  for (const JsonValue& e : l) EXPECT_EQ(e.asObject().find("inner")->asArray().size(), 2u);
}

TEST(JsonCursorBuild, ManyElementsKeepPointersValid) {
  JsonCursor json;
  json.JsonNewDocument();
  json.JsonAddArray("l");
  // Each round appends to "l" while the cursor is inside it, builds one level deeper and leaves
  // again. The check on entry 999 shows the last append still landed in the right place.
  for (int i = 0; i < 1000; ++i) {
    json.JsonAppendElement();
    json.JsonAddArray("");
    json.JsonAppendElement();
    json.JsonSetInteger("v", i);
    json.JsonLeaveList();
  }
  json.JsonLeaveList();
  const JsonArray& l = json.root()->asObject().find("l")->asArray();
  ASSERT_EQ(l.size(), 1000u);
  EXPECT_EQ(l[999].asArray()[0].asObject().find("v")->asInteger(), 999);
}

// --- files ---------------------------------------------------------------------------

TEST(JsonCursorFiles, OpenText) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("recipe.json");
  JsonCursor json;
  json.JsonNewDocument();
  json.JsonSetString("type", "smelting");
  json.JsonSetInteger("cookingtime", 200);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(*json.JsonExportBuffer());
  file.close();
  json.JsonCloseDocument();
  // The file written from the exported buffer reopens and reads back. Afterwards, failing to open
  // a missing file also drops the open document.
  ASSERT_TRUE(json.JsonOpenText(path));
  EXPECT_EQ(json.JsonGetInteger("cookingtime", 0), 200);
  EXPECT_FALSE(json.JsonOpenText(dir.filePath("missing.json")));
  EXPECT_FALSE(json.hasDocument());
}

// A pipe would block the open until a writer came; a folder or an oversized file is no recipe.
TEST(JsonCursorFiles, OpenTextRefusesWhatIsNoPlainFileOfSensibleSize) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fifo = dir.filePath("pipe.json");
  // mkfifo creates a named pipe readable and writable only by its owner (0600).
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString huge = dir.filePath("huge.json");
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over kJsonMaxFileSize is enough to be refused.
    ASSERT_TRUE(file.resize(JsonCursor::kJsonMaxFileSize + 1));  // sparse: costs no disk
  }
  JsonCursor json;
  // The pipe, the oversized file and the directory itself are each refused, and none leaves a
  // document behind.
  for (const QString& path : {fifo, huge, dir.path()}) {
    EXPECT_FALSE(json.JsonOpenText(path)) << path.toStdString();
    EXPECT_FALSE(json.hasDocument());
  }
}

}  // namespace
