/*
 * Counts open brackets in one pass, skipping everything inside strings, and returns true as soon
 * as the count passes `depth`.
 */
#include "json/json_nesting.h"

bool JsonNestsDeeperThan(const QByteArray& text, int depth) {
  int open = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++open > depth) return true;
    } else if ((c == ']' || c == '}') && open > 0) {
      --open;
    }
  }
  return false;
}
