#pragma once
// The update list a test server offers: its version line, the download page, and one package
// of each kind (0: installed while its target is missing, 1: always offered, 2: never offered).

namespace zerrin::test {

inline constexpr char16_t kUpdateList[] =
    u"3.2-20240101\r\n"
    u"https://pan.example.cn/s/abc-提取码\r\n"
    u"0-IMG\\背景\\古风.zip\r\n"
    u"1-control\\Uni2Pinyin\\Uni2Pinyin.DAT\r\n"
    u"2-x.zip\r\n";

}  // namespace zerrin::test
