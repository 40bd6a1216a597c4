// The namespace a new datapack starts with: three given names and a hexadecimal number, so
// that two users' packs are unlikely to collide.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The fifty names the default namespace is made from, in their fixed order.
QStringList GivenNames();

// Draws a whole number from 0 up to, not including, the bound.
using RandomBelow = std::function<quint32(quint32 bound)>;

// Three names picked independently from `givenNames`, then a number 0..65535 in upper-case
// hexadecimal without leading zeros: "HattieYiOda1F". The caller lowers its case.
QString MakeDefaultNamespace(const QStringList& givenNames, const RandomBelow& random);
// The same with the system's random source.
QString MakeDefaultNamespace(const QStringList& givenNames);
