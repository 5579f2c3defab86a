/*
 * Counts a folder's files in one pass, by kind and by the saver's mask. takeCensus() feeds a Tally
 * from either the tree walk or the plain listing; a set cancel flag makes count() throw, which
 * unwinds through the walk and ends in an empty result.
 */
#include "platform/files/FolderCensus.h"

#include "platform/base/Limits.h"
#include "platform/files/FileListing.h"

#include <algorithm>

namespace platform {

namespace {
// Thrown from the walk's callback to leave it at once.
struct CensusCancelled {};

// Holds references to the question and the flag, so both must outlive it.
class Tally {
public:
    Tally(const CensusQuestion& question, const std::atomic<bool>& cancelled)
        : question_(question), cancelled_(cancelled)
    {
        census_.kindCounts.assign(question.kinds.size(), 0);
    }

    void count(const std::string& name, const std::filesystem::path& hostFile)
    {
        if (cancelled_)
            throw CensusCancelled();
        for (std::size_t kind = 0; kind < question_.kinds.size(); ++kind) {
            if (question_.kinds[kind].matches(name))
                ++census_.kindCounts[kind];
        }
        // Kinds are counted above this return, so they go on past the cap: with maxFiles 2 and
        // five matching files, matching stops at 2 while kindCounts still sees all five.
        if (census_.matching >= question_.bounds.maxFiles || !question_.mask.matches(name))
            return;
        ++census_.matching;
        if (census_.firstMatching.size() < question_.firstFew)
            census_.firstMatching.push_back(hostFile);
    }

    FolderCensus take() { return std::move(census_); }

private:
    const CensusQuestion& question_;
    const std::atomic<bool>& cancelled_;
    FolderCensus census_;
};
} // namespace

std::optional<FolderCensus> takeCensus(const std::filesystem::path& folder, const CensusQuestion& question,
                                       const std::atomic<bool>& cancelled)
{
    Tally tally(question, cancelled);
    const FileMask everyFile("*.*");
    try {
        if (question.subfolders) {
            TreeBounds bounds = question.bounds;
            // Raised so that the walk does not end at the saver's own limit; count() still applies
            // that limit to matching.
            bounds.maxFiles = std::max(bounds.maxFiles, largestCensusFiles);
            walkTreeFiles(folder, everyFile, bounds, [&](TreeFile&& file) {
                tally.count(file.hostPath.filename().string(), folder / file.hostPath);
            });
        } else {
            // The folder is read and sorted in full before the flag is first looked at.
            for (const std::string& name : listMatchingFiles(folder, everyFile))
                tally.count(name, folder / name);
        }
    } catch (const CensusCancelled&) {
        return std::nullopt;
    }
    return tally.take();
}

} // namespace platform
