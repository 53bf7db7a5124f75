#pragma once
// The generator's units of work. Each family of pictures (backgrounds, frames, mounts,
// buttons, resource pictures, pendants) and the pinyin table lists its files as jobs; the
// driver creates the folders and runs the jobs on a few threads.

#include <QImage>
#include <QString>

#include <functional>
#include <vector>

namespace zerrin::assets {

struct Job {
  QString path;  // relative to the program folder, "/" separated
  // Writes the file at the given full path; false when it could not be written.
  std::function<bool(const QString& fullPath)> run;
};

// A job that draws a picture and saves it in the format its extension names.
Job PictureJob(QString path, std::function<QImage()> draw, int quality = 90);

void AddBackgroundJobs(std::vector<Job>& jobs);   // control/IMG/背景/...
void AddFrameJobs(std::vector<Job>& jobs);        // control/IMG/Pram, 竖栏, 行线
void AddMountJobs(std::vector<Job>& jobs);        // control/IMG/画轴
void AddButtonJobs(std::vector<Job>& jobs);       // control/IMG/Button/0
void AddResourceJobs(std::vector<Job>& jobs);     // control/IMG/Res
void AddPendantJobs(std::vector<Job>& jobs);      // control/IMG/动态 (GIF)
void AddExtraJobs(std::vector<Job>& jobs);        // control/IMG/Banner, control/IMG/Book
// control/Uni2Pinyin/Uni2Pinyin.DAT from the bzip2-compressed Unihan readings file.
void AddPinyinJob(std::vector<Job>& jobs, const QString& unihanReadings);

}  // namespace zerrin::assets
