// The demo pictures, drawn and encoded the first time they are asked for and
// kept afterwards. Same seed and sizes give the same bytes on every run.
#pragma once

#include "DemoAccount.h"
#include "PicturePaths.h"

#include <QByteArray>

#include <map>
#include <utility>

class CDemoPictures {
public:
    // pictureKbMax above 0 spreads the sizes from pictureKb to pictureKbMax.
    CDemoPictures(quint32 seed, int pictureKb, int pictureKbMax = 0);

    // Full pictures have exactly TargetBytes(number) bytes (unless that is
    // too small for any encoding); the smaller variants are plain encodings.
    const QByteArray& Picture(const ST_DEMOITEM& item, PictureVariant variant);
    const QByteArray& Cover();

    // From half to one and a half times the average, in five steps, so that
    // neighbouring pictures differ in size; never below 2 KB. With a largest
    // size, evenly spread between the two in a fixed shuffled order.
    qsizetype TargetBytes(int number) const;

private:
    quint32 m_seed;
    int m_pictureKb;
    int m_pictureKbMax;
    std::map<std::pair<int, PictureVariant>, QByteArray> m_pictures;
    QByteArray m_cover;
};
