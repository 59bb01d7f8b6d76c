// The list job: turns the typed address into album rows and starts the
// download of the whole list by itself. The controller's thread entry
// GetListFunc runs it; kestrel-cli lists its addresses through ListAddress.
#pragma once

#include <QString>

class CKestrelController;
struct ST_PERLISTRECORD;

class CListJob {
public:
    explicit CListJob(CKestrelController& controller) : controller_(controller) {}

    // The whole job on the calling thread; the list job state is running.
    void Run();
    // Lists one address into the album list (no download); returns the
    // number of albums.
    int ListAddress(const QString& address);

private:
    // Adds the row of an album (an account, a post …) to the album list.
    bool AddInstagramAccount(const ST_PERLISTRECORD& record);

    CKestrelController& controller_;
};
