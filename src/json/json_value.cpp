// The value model: the member hash, objects kept in iteration order, and the factories.
#include "json/json_value.h"

#include <algorithm>
#include <array>

// Multiplies by 65599 and adds each UTF-16 unit, wrapping modulo 2^32 through unsigned overflow.
// For "ab": 97, then 97 * 65599 + 98 = 6363201, whose bucket is 6363201 mod 64 = 1.
std::uint32_t JsonNameHash(const QString& name) {
  std::uint32_t h = 0;
  for (QChar c : name) h = h * 65599u + c.unicode();
  return h;
}

// Each boxed value is copied into a new box, so the copy shares no JsonValue with the source;
// names, hashes and order carry over already sorted.
JsonObject::JsonObject(const JsonObject& other) {
  members_.reserve(other.members_.size());
  for (const JsonMember& m : other.members_) {
    members_.push_back(JsonMember{m.name, m.hash, std::make_unique<JsonValue>(*m.value)});
  }
}

// Building the copy first leaves this object untouched if copying throws.
JsonObject& JsonObject::operator=(const JsonObject& other) {
  if (this != &other) {
    JsonObject copy(other);
    members_ = std::move(copy.members_);
  }
  return *this;
}

std::pair<std::size_t, std::size_t> JsonObject::bucketRange(int bucket) const {
  // Members are sorted by bucket; small objects are scanned, large ones searched.
  auto below = [](const JsonMember& m, int b) { return JsonBucket(m.hash) < b; };
  // lower_bound relies on members_ being sorted by bucket, which set() and FromAddedOrder keep; an
  // empty bucket yields first == last at the place a new member would go.
  auto first = std::lower_bound(members_.begin(), members_.end(), bucket, below);
  auto last = first;
  while (last != members_.end() && JsonBucket(last->hash) == bucket) ++last;
  return {static_cast<std::size_t>(first - members_.begin()),
          static_cast<std::size_t>(last - members_.begin())};
}

// Hashes are compared before names, so most other members of the bucket are rejected without a
// string comparison.
std::size_t JsonObject::indexOf(const QString& name, std::uint32_t hash) const {
  auto [first, last] = bucketRange(JsonBucket(hash));
  for (std::size_t i = first; i < last; ++i) {
    if (members_[i].hash == hash && members_[i].name == name) return i;
  }
  return members_.size();
}

JsonValue* JsonObject::find(const QString& name) {
  std::size_t i = indexOf(name, JsonNameHash(name));
  return i < members_.size() ? members_[i].value.get() : nullptr;
}

const JsonValue* JsonObject::find(const QString& name) const {
  std::size_t i = indexOf(name, JsonNameHash(name));
  return i < members_.size() ? members_[i].value.get() : nullptr;
}

JsonValue& JsonObject::set(const QString& name, JsonValue value) {
  std::uint32_t hash = JsonNameHash(name);
  auto [first, last] = bucketRange(JsonBucket(hash));
  for (std::size_t i = first; i < last; ++i) {
    if (members_[i].hash == hash && members_[i].name == name) {
      *members_[i].value = std::move(value);  // same box: pointers into it stay valid
      return *members_[i].value;
    }
  }
  // The member added last comes first in its bucket.
  auto it = members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(first),
                            JsonMember{name, hash, std::make_unique<JsonValue>(std::move(value))});
  // Inserting shifts the unique_ptrs, not the boxes, so references returned earlier for other
  // members stay valid. Adding "a" then "b" to one bucket stores b before a.
  return *it->value;
}

JsonObject JsonObject::FromAddedOrder(std::vector<JsonMember> added) {
  JsonObject object;
  const std::size_t n = added.size();
  // Small objects repeat set()'s steps directly on the moved members; the shifting stays cheap at
  // this size.
  if (n <= 16) {
    object.members_.reserve(n);
    for (JsonMember& m : added) {
      auto [first, last] = object.bucketRange(JsonBucket(m.hash));
      std::size_t i = first;
      while (i < last && !(object.members_[i].hash == m.hash && object.members_[i].name == m.name))
        ++i;
      if (i < last) {
        // A repeated name keeps its first place and takes the later value.
        object.members_[i].value = std::move(m.value);
      } else {
        object.members_.insert(object.members_.begin() + static_cast<std::ptrdiff_t>(first),
                               std::move(m));
      }
    }
    return object;
  }

  // A later duplicate gives its value to the first occurrence and disappears. Sorting the
  // positions by (hash, name, position) puts equal names next to each other, earliest first.
  std::vector<std::uint32_t> byName(n);
  for (std::size_t i = 0; i < n; ++i) byName[i] = static_cast<std::uint32_t>(i);
  std::sort(byName.begin(), byName.end(), [&](std::uint32_t a, std::uint32_t b) {
    if (added[a].hash != added[b].hash) return added[a].hash < added[b].hash;
    if (int c = added[a].name.compare(added[b].name); c != 0) return c < 0;
    return a < b;
  });
  std::vector<bool> dropped(n, false);
  std::size_t keeper = 0;  // first occurrence of the name at byName[i - 1]
  // With one name at positions 2, 5 and 9, position 2 stays keeper, takes 5's value and then 9's,
  // ending with the last; 5 and 9 are dropped.
  for (std::size_t i = 1; i < n; ++i) {
    const JsonMember& first = added[byName[keeper]];
    JsonMember& cur = added[byName[i]];
    if (cur.hash == first.hash && cur.name == first.name) {
      added[byName[keeper]].value = std::move(cur.value);  // later positions come later
      dropped[byName[i]] = true;
    } else {
      keeper = i;
    }
  }

  // Counting sort by bucket; walking the added order backwards puts the last added first.
  std::array<std::size_t, 65> start{};
  for (std::size_t i = 0; i < n; ++i) {
    if (!dropped[i]) ++start[JsonBucket(added[i].hash) + 1];
  }
  // After the prefix sum, start[b] is the first slot of bucket b and start[64] the number kept.
  // Kept buckets 3, 1, 3 give bucket 1 slot 0 and bucket 3 slots 1 and 2.
  for (int b = 0; b < 64; ++b) start[b + 1] += start[b];
  const std::size_t kept = start[64];
  std::vector<JsonMember> ordered(kept);
  // Walking backwards, that example fills [added1, added2, added0]: the latest first occurrence
  // leads its bucket, the order set() would give.
  for (std::size_t i = n; i-- > 0;) {
    if (dropped[i]) continue;
    ordered[start[JsonBucket(added[i].hash)]++] = std::move(added[i]);
  }
  object.members_ = std::move(ordered);
  return object;
}

// Each factory starts from the default Null value and assigns one alternative, so type() reads the
// variant index in the order Type lists them.
JsonValue JsonValue::Bool(bool b) {
  JsonValue v;
  v.data_ = b;
  return v;
}

JsonValue JsonValue::Integer(std::int64_t i) {
  JsonValue v;
  v.data_ = i;
  return v;
}

JsonValue JsonValue::Double(double d) {
  JsonValue v;
  v.data_ = d;
  return v;
}

JsonValue JsonValue::String(QString s) {
  JsonValue v;
  v.data_ = std::move(s);
  return v;
}

// An empty array or object, not Null.
JsonValue JsonValue::MakeArray() {
  JsonValue v;
  v.data_ = JsonArray{};
  return v;
}

JsonValue JsonValue::MakeObject() {
  JsonValue v;
  v.data_ = JsonObject{};
  return v;
}
