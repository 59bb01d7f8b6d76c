/*
 * Moves finished temporary files to their final names and keeps the picture list and the folder's
 * archive in step with what is on disk. TakeRecordedFile can spare a download beforehand, while
 * PlacePicture repeats that look afterwards inside the archive's exclusive step, because another
 * run may have written the picture in between. Both rely on RecordedFile, which trusts a record
 * only while its file exists. The list's entry is renamed only once the file of that name is known
 * to be there.
 */
#include "download/PicturePlacement.h"

#include "download/DownloadArchive.h"
#include "download/Naming.h"
#include "download/PictureList.h"
#include "util/FileHelpers.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Each further try follows a name taken between the look and the move; a
// folder where that keeps happening is given up on.
constexpr int kPlaceTries = 100;

// Tries the entry's own name first and numbered variants after that. The rename itself detects a
// taken name, so no separate check can go stale before the move. On failure the entry keeps its
// name.
bool MoveIntoPlace(CPictureList& list, int index, const QString& temporaryPath) {
    const QString folder = list.Folder();
    const CPictureList::Entry entry = list.At(index);
    const qsizetype dot = entry.fileName.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? entry.fileName.mid(dot) : QString();
    // Without a dot the position is -1, and left(-1) yields the whole name, matching the empty
    // extension.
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
            // Numbering starts from the base each time, so a taken "a.jpg" leads to "a(1).jpg" and
            // then "a(2).jpg", not "a(1)(1).jpg".
            name = NextFreeName(list, base, extension);
            break;
        }
    }
    return false;
}

// The archive's file of the entry while it is there.
std::optional<QString> RecordedFile(CDownloadArchive& archive, const CPictureList& list,
                                    const CPictureList::Entry& entry) {
    const std::optional<QString> recorded =
        archive.RecordedName(entry.facts.mediaId, PhotoFileKey(entry.address));
    // A record alone is not enough: the user may have deleted the file, and then the picture has
    // to be placed again.
    if (recorded && QFileInfo(list.Folder() + *recorded).isFile())
        return recorded;
    return std::nullopt;
}

} // namespace

bool TakeRecordedFile(CPictureList& list, int index) {
    const std::shared_ptr<CDownloadArchive> archive = list.Archive();
    if (!archive)
        return false;
    const CPictureList::Entry entry = list.At(index);
    const std::optional<QString> recorded = RecordedFile(*archive, list, entry);
    if (!recorded)
        return false;
    if (*recorded != entry.fileName)
        list.SetFileName(index, *recorded);
    return true;
}

PlacementResult PlacePicture(CPictureList& list, int index, const QString& temporaryPath,
                             const QString& account) {
    const std::shared_ptr<CDownloadArchive> archive = list.Archive();
    if (!archive)
        return MoveIntoPlace(list, index, temporaryPath) ? PlacementResult::Placed
                                                         : PlacementResult::Failed;
    // Stays Failed unless the step below gets as far as a kept or moved file, which is how the
    // fallback after it knows whether the picture still needs placing.
    PlacementResult result = PlacementResult::Failed;
    archive->Exclusively([&] {
        const CPictureList::Entry entry = list.At(index);
        if (const std::optional<QString> recorded = RecordedFile(*archive, list, entry)) {
            // Our copy goes only after the recorded file was found in the folder.
            QFile::remove(temporaryPath);
            if (*recorded != entry.fileName)
                list.SetFileName(index, *recorded);
            result = PlacementResult::AlreadyHad;
            return true;
        }
        if (!MoveIntoPlace(list, index, temporaryPath))
            return false;
        // Set before the record is written, so the outcome rests on the move alone. The record
        // then asks the list for the name, because the copy in entry is older than a possible
        // switch to a numbered variant.
        result = PlacementResult::Placed;
        // A record of the picture whose file the user removed is replaced here.
        archive->Record(ST_ARCHIVEDPICTURE{account, entry.facts.postId, entry.facts.place,
                                           entry.facts.mediaId, PhotoFileKey(entry.address),
                                           list.FileName(index)});
        return true;
    });
    // An archive that cannot be written to never costs the picture.
    if (result == PlacementResult::Failed && QFileInfo::exists(temporaryPath) &&
        MoveIntoPlace(list, index, temporaryPath))
        result = PlacementResult::Placed;
    return result;
}
