/*
 * Handles the achievement file as a whole: RecordAchievement reads both lists into memory, appends
 * the id and writes everything back through a memory stream.
 */
#include "sources/achievements.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "sources/progress_stream.h"

#include <algorithm>

bool ReadAchievementLists(const std::string& path, cAchievementLists& lists)
{
    lists = {};
    cMemoryStream stream;
    if (!ReadFileToStream(path.c_str(), nullptr, stream))
        return false;
    cProgressReader r(stream);
    try {
        // Filled apart from `lists`, so a read error halfway, say after the first list, leaves the
        // caller with two empty lists and not one.
        cAchievementLists read;
        read.first.resize(r.Count(4));
        for (int32_t& id : read.first)
            id = r.I32();
        read.earned.resize(r.Count(4));
        for (int32_t& id : read.earned)
            id = r.I32();
        lists = std::move(read);
    } catch (const cStreamReadError&) {
        CF_LOG_INFO("'%s' is damaged; its lists are taken as empty\n", path.c_str());
    }
    // A damaged file still counts as read; false is kept for one that did not open.
    return true;
}

bool WriteAchievementLists(const std::string& path, const cAchievementLists& lists)
{
    cMemoryStream stream;
    cProgressWriter w(stream);
    for (const std::vector<int32_t>* list : {&lists.first, &lists.earned}) {
        w.U32(uint32_t(list->size()));
        for (int32_t id : *list)
            w.I32(id);
    }
    return WriteStreamToFile(path.c_str(), nullptr, stream);
}

bool RecordAchievement(const std::string& path, int32_t id)
{
    cAchievementLists lists;
    // A failed read leaves both lists empty, so the first achievement can be recorded without a
    // file to start from.
    ReadAchievementLists(path, lists);
    auto holds = [id](const std::vector<int32_t>& list) {
        return std::find(list.begin(), list.end(), id) != list.end();
    };
    if (holds(lists.first) || holds(lists.earned))
        return true;
    lists.earned.push_back(id);
    return WriteAchievementLists(path, lists);
}
