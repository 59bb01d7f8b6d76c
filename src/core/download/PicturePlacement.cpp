#include "download/PicturePlacement.h"

#include "download/Naming.h"
#include "download/PictureList.h"
#include "util/FileHelpers.h"

namespace {

// Each further try follows a name taken between the look and the move; a
// folder where that keeps happening is given up on.
constexpr int kPlaceTries = 100;

} // namespace

bool PlacePicture(CPictureList& list, int index, const QString& temporaryPath) {
    const QString folder = list.Folder();
    const CPictureList::Entry entry = list.At(index);
    const qsizetype dot = entry.fileName.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? entry.fileName.mid(dot) : QString();
    const QString base =
        entry.numberingBase.isEmpty() ? entry.fileName.left(dot) : entry.numberingBase;
    QString name = entry.fileName;
    for (int tries = 0; tries < kPlaceTries; ++tries) {
        switch (RenameNoReplace(temporaryPath, folder + name)) {
        case PlaceOutcome::Placed:
            if (name != entry.fileName)
                list.SetFileName(index, name);
            return true;
        case PlaceOutcome::Failed:
            return false;
        case PlaceOutcome::Taken:
            name = NextFreeName(list, base, extension);
            break;
        }
    }
    return false;
}
