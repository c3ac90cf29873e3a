#include "video/source/movie_subtitles.h"

#include <algorithm>
#include <cstdlib>

#include "basic/source/name_path.h"
#include "basic/source/text_manager.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/xml/xml_node.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/xml_resource.h"

namespace {

double Seconds(const cXmlNode& node, const char* name)
{
    return std::atof(GetXmlAttributeText(&node, name, "").c_str());
}

float Fade(double seconds)
{
    return static_cast<float>(std::clamp(seconds * 2.0, 0.0, 1.0));
}

} // namespace

bool cMovieSubtitles::Load(const std::string& movie)
{
    cResourceHandle<cXmlResource> resource(cNameId(movie + "_subtitle"));
    if (!resource || !resource->GetDocument())
        return false;
    // The document's root is the file's top element, which holds the
    // subtitles.
    AddFrom(resource->GetDocument()->root);
    return true;
}

void cMovieSubtitles::AddFrom(const cXmlNode& list)
{
    cTextManager* texts = cTextManager::GetInstance();
    for (const cXmlNode* child = list.firstChild; child; child = child->next) {
        Entry entry;
        entry.start = Seconds(*child, "start");
        entry.end = Seconds(*child, "end");
        entry.text = texts->GetText(cTextKey(GetXmlAttributeText(child, "title", "")));
        mEntries.push_back(std::move(entry));
    }
}

cMovieSubtitles::Shown cMovieSubtitles::Find(double t) const
{
    for (const Entry& entry : mEntries) {
        if (entry.start <= t && t <= entry.end) {
            float alpha = 1.0f;
            if (t - entry.start <= 0.5)
                alpha = Fade(t - entry.start);
            else if (entry.end - t <= 0.5)
                alpha = Fade(entry.end - t);
            return {&entry, alpha};
        }
    }
    return {};
}
