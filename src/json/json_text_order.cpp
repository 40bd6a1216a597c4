/*
 * Rebuilds a parsed value recursively: arrays are copied element by element, each object's members
 * are re-added through set() in stored order, and scalars return unchanged.
 */
#include "json/json_text_order.h"

JsonValue InTextOrder(const JsonValue& parsed) {
  if (parsed.isArray()) {
    JsonValue list = JsonValue::MakeArray();
    list.asArray().reserve(parsed.asArray().size());
    for (const JsonValue& element : parsed.asArray())
      list.asArray().push_back(InTextOrder(element));
    return list;
  }
  if (!parsed.isObject()) return parsed;
  JsonValue object = JsonValue::MakeObject();
  for (const JsonMember& member : parsed.asObject().members()) {
    object.asObject().set(member.name, InTextOrder(*member.value));
  }
  return object;
}
