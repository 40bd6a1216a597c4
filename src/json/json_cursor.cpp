// JsonCursor: the open document, the cursor into it and its context stack.
#include "json/json_cursor.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

// --- documents -------------------------------------------------------------------------

void JsonCursor::JsonOpenDocument(JsonValue root) {
  document_ = std::make_unique<JsonValue>(std::move(root));
  // The old frames pointed into the tree freed just above, so they are dropped before anything can
  // use them.
  stack_.clear();
  current_ = document_.get();
  // Minus one means no list is being iterated, so a stale position cannot leak into the new
  // document.
  elementIndex_ = -1;
  elementCount_ = -1;
  memberKey_.clear();
  // The Root frame never matches topIs for any leave, so surplus leaves stop here instead of
  // emptying the stack.
  stack_.push_back(Frame{current_, Root});
}

bool JsonCursor::JsonOpenBytes(const char* data, std::size_t size, const JsonPrune* prune) {
  std::optional<JsonValue> parsed = ParseJson(data, size, prune);
  if (!parsed) {
    JsonCloseDocument();  // a failed open leaves no document, not the previous one
    return false;
  }
  JsonOpenDocument(std::move(*parsed));
  return true;
}

bool JsonCursor::JsonOpenText(const QString& path) {
  // A recipe or catalogue file is a few kilobytes; a pipe (whose opening alone would wait for a
  // writer), a device or a giant file chosen by mistake must not make the program hang or read
  // without end.
  const QFileInfo info(path);
  QFile file(path);
  // The checks run before open(), so a pipe or device is refused without ever being opened, and an
  // oversized file without being read.
  if (!info.isFile() || info.size() > kJsonMaxFileSize || !file.open(QIODevice::ReadOnly)) {
    JsonCloseDocument();
    return false;
  }
  // Reading is capped again in case the file grew after its size was checked.
  const QByteArray bytes = file.read(kJsonMaxFileSize);
  if (file.error() != QFileDevice::NoError) {
    JsonCloseDocument();
    return false;
  }
  // A parse failure closes the document inside JsonOpenBytes, so every failing path here ends with
  // no document open.
  return JsonOpenBytes(bytes);
}

bool JsonCursor::JsonNewDocument() {
  JsonOpenDocument(JsonValue::MakeObject());
  return true;
}

std::optional<QByteArray> JsonCursor::JsonExportBuffer() const {
  if (!document_) return std::nullopt;
  return ComposeJson(*document_);
}

void JsonCursor::JsonCloseDocument() {
  stack_.clear();
  current_ = nullptr;
  document_.reset();
}

// --- reading ---------------------------------------------------------------------------

JsonValue* JsonCursor::named(const QString& name) const {
  if (current_ == nullptr) return nullptr;
  // An empty name means the current value itself, whatever its type; a member name needs an
  // object.
  if (name.isEmpty()) return current_;
  if (!current_->isObject()) return nullptr;
  return current_->asObject().find(name);
}

void JsonCursor::pushList(JsonValue* list, int count) {
  // Three frames, popped together by JsonLeaveList: the value to return to, the caller's element
  // index and count, and the list. Saving the index and count lets an outer iteration resume, e.g.
  // entering a list at outer element 2 of 5 saves 2 and 5, and after the leave the next step goes
  // to 3.
  stack_.push_back(Frame{current_, Restore});
  current_ = list;
  stack_.push_back(Frame{nullptr, Saved, elementIndex_, elementCount_});
  stack_.push_back(Frame{list, List});
  elementIndex_ = -1;
  elementCount_ = count;
}

bool JsonCursor::JsonEnterList(const QString& name) {
  JsonValue* v = named(name);
  if (v == nullptr) return false;
  if (v->isArray()) {
    // The count is fixed at entry; the size check in JsonNextElement also guards against a shorter
    // array.
    pushList(v, static_cast<int>(v->asArray().size()));
    return true;
  }
  if (v->isObject()) {
    // For an object the count is unused; JsonNextElement yields it once at index 0.
    pushList(v, -1);
    return true;
  }
  return false;
}

bool JsonCursor::JsonNextElement() {
  // Fails while an object entered inside an element is still open, because its Restore frame is on
  // top.
  if (!topIs(List)) return false;
  JsonValue* list = stack_.back().value;
  // Resetting to the list first means a false return leaves the list current, not the last
  // element.
  current_ = list;
  // The increment saturates so repeated calls past the end cannot overflow.
  if (elementIndex_ < std::numeric_limits<int>::max()) ++elementIndex_;
  if (list->isArray()) {
    JsonArray& elements = list->asArray();
    if (elementIndex_ < elementCount_ &&
        static_cast<std::size_t>(elementIndex_) < elements.size()) {
      current_ = &elements[static_cast<std::size_t>(elementIndex_)];
      return true;
    }
    return false;
  }
  // An object taken as a list of one (the game writes a single alternative without brackets).
  return list->isObject() && elementIndex_ == 0;
}

void JsonCursor::JsonLeaveList() {
  const std::size_t n = stack_.size();
  // Only the exact three frames pushed by pushList are undone; anything else on top makes this a
  // no-op.
  if (n < 3 || stack_[n - 1].kind != List || stack_[n - 2].kind != Saved ||
      stack_[n - 3].kind != Restore) {
    return;
  }
  elementIndex_ = stack_[n - 2].index;
  elementCount_ = stack_[n - 2].count;
  current_ = stack_[n - 3].value;
  stack_.resize(n - 3);
}

bool JsonCursor::JsonEnterMembers(const QString& name) {
  if (current_ == nullptr) return false;
  if (name.isEmpty()) {
    // Pushed by hand to match what JsonEnterObject pushes, so JsonLeaveObject undoes either path
    // the same way.
    stack_.push_back(Frame{current_, Restore});
  } else if (!JsonEnterObject(name)) {
    return false;
  }
  if (!current_->isObject()) {
    // Only reachable for the empty name, since JsonEnterObject already demands an object; this
    // pops the Restore just pushed.
    JsonLeaveObject();
    return false;
  }
  // The index starts at -1 so the first JsonNextMember moves to member 0.
  stack_.push_back(Frame{current_, Members, -1, -1});
  return true;
}

bool JsonCursor::JsonNextMember() {
  if (!topIs(Members)) return false;
  Frame& frame = stack_.back();
  current_ = frame.value;
  if (!frame.value->isObject()) return false;
  const std::vector<JsonMember>& members = frame.value->asObject().members();
  // At the end the index is pinned to the size so later calls keep failing; with two members the
  // calls yield 0, 1, then false with index 2.
  if (static_cast<std::size_t>(frame.index + 1) >= members.size()) {
    frame.index = static_cast<int>(members.size());
    return false;
  }
  ++frame.index;
  const JsonMember& member = members[static_cast<std::size_t>(frame.index)];
  memberKey_ = member.name;
  current_ = member.value.get();
  return true;
}

void JsonCursor::JsonLeaveMembers() {
  if (!topIs(Members)) return;
  stack_.pop_back();
  // Pops the Restore below the Members frame, bringing back the value current before
  // JsonEnterMembers.
  JsonLeaveObject();
}

bool JsonCursor::JsonEnterObject(const QString& name) {
  JsonValue* v = named(name);
  if (v == nullptr || !v->isObject()) return false;
  stack_.push_back(Frame{current_, Restore});
  current_ = v;
  return true;
}

void JsonCursor::JsonLeaveObject() {
  if (!topIs(Restore)) return;
  current_ = stack_.back().value;
  stack_.pop_back();
}

QString JsonCursor::JsonGetString(const QString& name, const QString& fallback) const {
  const JsonValue* v = named(name);
  return v != nullptr && v->isString() ? v->asString() : fallback;
}

qint32 JsonCursor::JsonGetInteger(const QString& name, qint32 fallback) const {
  const JsonValue* v = named(name);
  if (v == nullptr) return fallback;
  if (v->isInteger()) {
    // The casts keep the low 32 bits: 4294967297 gives 1, 2147483648 gives -2147483648, and -1
    // stays -1.
    return static_cast<qint32>(static_cast<quint32>(static_cast<std::uint64_t>(v->asInteger())));
  }
  if (v->isDouble()) {
    // Truncated toward zero; beyond the 32-bit range the nearest end (C++ leaves that
    // conversion undefined, so it is decided here), and NaN gives 0.
    const double d = std::trunc(v->asDouble());
    if (std::isnan(d)) return 0;
    // For example 3.9 gives 3, -3.9 gives -3 and 1e10 gives 2147483647.
    if (d <= static_cast<double>(std::numeric_limits<qint32>::min())) {
      return std::numeric_limits<qint32>::min();
    }
    if (d >= static_cast<double>(std::numeric_limits<qint32>::max())) {
      return std::numeric_limits<qint32>::max();
    }
    return static_cast<qint32>(d);
  }
  return fallback;
}

double JsonCursor::JsonGetDouble(const QString& name, double fallback) const {
  const JsonValue* v = named(name);
  if (v == nullptr) return fallback;
  if (v->isDouble()) return v->asDouble();
  // Integers beyond 2^53 may round to the nearest double.
  if (v->isInteger()) return static_cast<double>(v->asInteger());
  return fallback;
}

bool JsonCursor::JsonGetBoolean(const QString& name, bool fallback) const {
  const JsonValue* v = named(name);
  return v != nullptr && v->isBool() ? v->asBool() : fallback;
}

bool JsonCursor::JsonGetStringList(const QString& name, QStringList& list) {
  if (!JsonEnterList(name)) return false;
  while (JsonNextElement()) list.append(JsonGetString(QString(), QString()));
  JsonLeaveList();
  return true;
}

const JsonValue* JsonCursor::JsonGetValue(const QString& name) const {
  return named(name);
}

// --- building --------------------------------------------------------------------------

JsonObject* JsonCursor::settable() const {
  if (current_ == nullptr || !current_->isObject()) return nullptr;
  return &current_->asObject();
}

namespace {

// Sets the named value of `current` (the current value itself for ""); nullptr when a member
// is named but the current value is no object.
JsonValue* SetNamed(JsonValue* current, JsonObject* object, const QString& name, JsonValue value) {
  if (current == nullptr) return nullptr;
  if (name.isEmpty()) {
    *current = std::move(value);
    return current;
  }
  if (object == nullptr) return nullptr;
  return &object->set(name, std::move(value));
}

}  // namespace

void JsonCursor::JsonSetString(const QString& name, const QString& text) {
  // When the current value is no object and a name is given, nothing is set and nothing reports
  // it.
  SetNamed(current_, settable(), name, JsonValue::String(text));
}

void JsonCursor::JsonSetInteger(const QString& name, qint32 value) {
  SetNamed(current_, settable(), name, JsonValue::Integer(value));
}

void JsonCursor::JsonSetDouble(const QString& name, double value) {
  SetNamed(current_, settable(), name, JsonValue::Double(value));
}

void JsonCursor::JsonSetBoolean(const QString& name, bool value) {
  SetNamed(current_, settable(), name, JsonValue::Bool(value));
}

bool JsonCursor::JsonAddArray(const QString& name) {
  // With the empty name the current value itself becomes the new empty array.
  JsonValue* array = SetNamed(current_, settable(), name, JsonValue::MakeArray());
  if (array == nullptr) return false;
  // The element count is left as it is: an array under construction is grown
  // by JsonAppendElement, not iterated.
  pushList(array, elementCount_);
  return true;
}

bool JsonCursor::JsonAppendElement() {
  // Only arrays grow; an object entered as a list of one is refused.
  if (!topIs(List) || !stack_.back().value->isArray()) return false;
  JsonValue* list = stack_.back().value;
  current_ = list;
  if (elementIndex_ < std::numeric_limits<int>::max()) ++elementIndex_;
  JsonArray& elements = list->asArray();
  // Each new element starts as an empty object and becomes current, ready for named Set calls.
  elements.push_back(JsonValue::MakeObject());
  current_ = &elements.back();
  return true;
}

bool JsonCursor::JsonAddObject(const QString& name) {
  // The name is always a member name here, "" included.
  JsonObject* object = settable();
  if (object == nullptr) return false;
  JsonValue* added = &object->set(name, JsonValue::MakeObject());
  // The Restore frame lets JsonLeaveObject return to the object that received the member.
  stack_.push_back(Frame{current_, Restore});
  current_ = added;
  return true;
}
