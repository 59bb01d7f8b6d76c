// Preview scaling: the whole picture stretched to the thumbnail size.
#pragma once

#include <QImage>

// dst becomes src smoothly stretched to w x h (the aspect ratio is not kept);
// false when no picture can be made (empty source or size).
bool ScaleThumbnail(QImage& dst, const QImage& src, int w, int h);
