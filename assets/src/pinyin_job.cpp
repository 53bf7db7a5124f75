// control/Uni2Pinyin/Uni2Pinyin.DAT from Debian's copy of the Unihan readings.

#include "bzip2_file.h"
#include "generator.h"
#include "pinyin_table.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace zerrin::assets {

void AddPinyinJob(std::vector<Job>& jobs, const QString& unihanReadings) {
  jobs.push_back(Job{QStringLiteral("control/Uni2Pinyin/Uni2Pinyin.DAT"), [unihanReadings](const QString& full) {
    const auto text = ReadBzip2File(QFile::encodeName(unihanReadings).toStdString());
    if (!text) {
      std::fprintf(stderr, "assetgen: cannot read %s\n", qPrintable(unihanReadings));
      return false;
    }
    // kMandarin gives the customary reading first; the two dictionaries add the others.
    PinyinTable table;
    for (const char* field : {"kMandarin", "kHanyuPinyin", "kXHC1983"}) table.AddUnihanText(*text, field);
    const std::string dat = table.Render();
    QSaveFile file(full);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(dat.data(), static_cast<qint64>(dat.size()));
    return file.commit();
  }});
}

}  // namespace zerrin::assets
