#pragma once
// The program's maker: its web host and page, which the about box links to
// and the version check asks.
#include <QString>

// The maker's web host ("name" or "name:port"); the addresses of its page and
// of its version service are made from it with "http://". Tests point it at a
// server on the loopback.
extern QString gHostProducenta;

QString StronaProducenta();
