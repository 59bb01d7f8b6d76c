// Captions of the demo pictures. The first ones are chosen to exercise the
// naming rules: characters a file name cannot hold, an escaped quote, a
// duplicate, an empty and a missing caption, a path-like caption, a long one.
#pragma once

#include <QString>

#include <optional>

// Caption of the picture with the given number (1 = newest); no value means
// the item carries no caption object at all.
std::optional<QString> DemoCaption(int number);
