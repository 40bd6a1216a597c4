// Composing a parsed document in the order its text had.
#pragma once

#include "json/json_value.h"

// A parsed value rebuilt so that composing it lists the members of every object in the order
// its text had them. Parsing adds members in text order, and an object iterates the member
// added last first among those sharing a bucket, so a parsed object holds them reversed;
// adding them again in that order reverses them back. A file read, edited and composed goes
// through this first, or members sharing a bucket swap places on every save.
JsonValue InTextOrder(const JsonValue& parsed);
