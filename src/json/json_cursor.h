// JsonCursor: the one open JSON document with its cursor and context stack. Readers and
// writers never handle values directly: they name a member of the current value (the name ""
// means the current value itself), step into lists and objects and out again, and read or set
// scalars with defaults. Each successful enter is matched by exactly one leave of its family.
#pragma once

#include "json/json_value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class JsonCursor {
 public:
  JsonCursor() = default;
  // The stack points into the document, so a cursor is not copied (moving is safe: the
  // document lives on the heap).
  JsonCursor(const JsonCursor&) = delete;
  JsonCursor& operator=(const JsonCursor&) = delete;
  JsonCursor(JsonCursor&&) noexcept = default;
  JsonCursor& operator=(JsonCursor&&) noexcept = default;

  // --- documents -------------------------------------------------------------------------
  // Makes `root` the open document (freeing any previous one), the current value, and the
  // bottom of the context stack.
  void JsonOpenDocument(JsonValue root);
  // Parses UTF-8 bytes; false (and no document) when they are not JSON.
  // With `prune`, only the parts it names are kept (see JsonPrune).
  bool JsonOpenBytes(const char* data, std::size_t size, const JsonPrune* prune = nullptr);
  bool JsonOpenBytes(const QByteArray& bytes) {
    return JsonOpenBytes(bytes.constData(), bytes.size());
  }
  // Reads and parses a file from disk; files larger than kJsonMaxFileSize and anything that is
  // not a plain file (a pipe, a device) are refused unread.
  static constexpr qint64 kJsonMaxFileSize = qint64{256} * 1024 * 1024;
  bool JsonOpenText(const QString& path);
  // New document whose root is an empty object.
  bool JsonNewDocument();
  // Composes the open document; nullopt when no document is open.
  std::optional<QByteArray> JsonExportBuffer() const;
  void JsonCloseDocument();
  bool hasDocument() const { return document_ != nullptr; }
  const JsonValue* root() const { return document_.get(); }

  // --- reading ---------------------------------------------------------------------------
  bool JsonEnterList(const QString& name);
  // Advances the list under iteration and makes the element current; false at the end. An
  // object entered as a list yields itself once.
  bool JsonNextElement();
  // Closes JsonEnterList and JsonAddArray. A leave whose enter is not on top of the stack
  // (a caller's mistake) is ignored, here and in the other leaves.
  void JsonLeaveList();
  bool JsonEnterMembers(const QString& name);
  bool JsonNextMember();
  // Name of the member made current by the last JsonNextMember (not restored by leaves).
  const QString& JsonMemberKey() const { return memberKey_; }
  void JsonLeaveMembers();
  bool JsonEnterObject(const QString& name);
  void JsonLeaveObject();
  QString JsonGetString(const QString& name, const QString& fallback) const;
  // A floating-point number is truncated toward zero; an integer keeps its low 32 bits.
  qint32 JsonGetInteger(const QString& name, qint32 fallback) const;
  double JsonGetDouble(const QString& name, double fallback) const;
  bool JsonGetBoolean(const QString& name, bool fallback) const;
  bool JsonGetStringList(const QString& name, QStringList& list);
  // The value named (nullptr when missing), for callers that need to look at a type.
  const JsonValue* JsonGetValue(const QString& name) const;

  // --- building --------------------------------------------------------------------------
  void JsonSetString(const QString& name, const QString& text);
  void JsonSetInteger(const QString& name, qint32 value);
  void JsonSetDouble(const QString& name, double value);
  void JsonSetBoolean(const QString& name, bool value);
  bool JsonAddArray(const QString& name);
  bool JsonAppendElement();
  bool JsonAddObject(const QString& name);

 private:
  enum Kind { Root = 0, List = 1, Restore = 2, Members = 3, Saved = 4 };
  struct Frame {
    JsonValue* value = nullptr;
    int kind = Root;
    int index = -1;  // Saved frames: the element index and count to restore;
    int count = -1;  // Members frames: the position of the member iteration.
  };
  JsonValue* named(const QString& name) const;
  // Pushes the restore point, the saved index and count and the list, and makes it current.
  void pushList(JsonValue* list, int count);
  // The object whose member `name` is set: the current value, when it is an object.
  JsonObject* settable() const;
  bool topIs(int kind) const { return !stack_.empty() && stack_.back().kind == kind; }

  std::unique_ptr<JsonValue> document_;
  JsonValue* current_ = nullptr;
  int elementIndex_ = -1;
  int elementCount_ = -1;
  QString memberKey_;
  std::vector<Frame> stack_;
};
