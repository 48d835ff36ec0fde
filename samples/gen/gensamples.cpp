// Writes the sample tournament of samples/: the game's data (the nine parts
// catalogues, the weapon data and its version file), the tournament's check
// definition file, the players' AK data files, a captured mail file and a
// game log. Every figure is made up here; the files come out the same byte
// for byte on every run, so the committed copies can be compared with a
// fresh run of this program.
//
//   gensamples DIR     writes the files into DIR (DIR/DATA for the game data)
//   gensamples --sendings DIR
//                      writes the AKs of the captured mail file as sent,
//                      NN.DAT, and their mails' dates, senders and returned
//                      marks, sendings.txt, for genmbox.py, which makes the
//                      same mail as Internet mail (ENTRIES.MBOX)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "support/akfixture.h"
#include "support/bytefile.h"
#include "support/catalogfixture.h"
#include "support/mailak.h"
#include "support/weponfixture.h"

namespace {

using namespace tavro::test;

// ---- small text helpers (all widths count Shift-JIS bytes) ----

std::string pad(std::string text, std::size_t width) {
    if (text.size() > width) throw std::invalid_argument("too wide for its column: " + text);
    text.append(width - text.size(), ' ');
    return text;
}

std::string right(long value, std::size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() > width) throw std::invalid_argument("number too wide: " + digits);
    return std::string(width - digits.size(), ' ') + digits;
}

// ---- the game's shop: one record per part in each catalogue ----

struct Com { std::string name; int level, weight, price; };
struct Md { std::string name; int level, attack, defence, price; };
struct Armour { std::string name; int price, weight; };  // per armour point
struct Engine { std::string name; int output, weight, price; };  // 10 bytes, or 8 behind two blanks
struct Escape { std::string name; int escmod, weight, price; };
struct Frame { std::string name; int price, weight, defence, head, arm, torso, leg, level; };
struct Mover { std::string name; int move, attack, defence, weight, price; };
struct Sensor { std::string name; int attack, defence, weight, price; };
struct Turbo { std::string name; int efficiency, weight, price; };

const std::vector<Com> kComs = {
    {"ＣＯＭ－１", 1, 15, 800}, {"ＣＯＭ－２", 2, 18, 1200}, {"ＣＯＭ－３", 3, 20, 1500}, {"ＣＯＭ－４", 4, 24, 2100}};
const std::vector<Md> kMds = {{"ＭＤ１", 1, 2, 1, 600}, {"ＭＤ２", 2, 4, 2, 1000}, {"ＭＤ３", 3, 6, 4, 1600}};
const std::vector<Armour> kArmours = {{"軽量装甲", 3, 1}, {"複合装甲", 5, 2}, {"重装甲", 8, 3}};
const std::vector<Engine> kEngines = {
    {"エンジン６", 600, 120, 500}, {"エンジン８", 800, 150, 700}, {"ＧＴ９０", 900, 140, 950}};
const std::vector<Escape> kEscapes = {{"脱出ポッド", 10, 30, 500}, {"射出座席", 15, 20, 800}};
const std::vector<Frame> kFrames = {{"ガーディアン", 6000, 400, 10, 40, 30, 60, 50, 3},
                                    {"スプリンター", 4800, 320, 6, 30, 25, 50, 40, 2},
                                    {"ブルワーク", 7200, 480, 14, 50, 40, 80, 60, 4}};
const std::vector<Mover> kMovers = {
    {"ホバー", 3, 1, 2, 40, 800}, {"ブースター", 4, 0, 1, 50, 1200}, {"ローラー", 2, 1, 1, 30, 500}};
const std::vector<Sensor> kSensors = {{"センサーＳ", 4, 2, 10, 500}, {"センサーＬ", 6, 3, 15, 900}};
const std::vector<Turbo> kTurbos = {{"増幅器Ｔ１", 20, 10, 90}, {"増幅器Ｔ２", 30, 12, 95}};

template <class T>
const T& find(const std::vector<T>& shop, const std::string& name) {
    for (const T& item : shop) {
        if (item.name == name) return item;
    }
    throw std::invalid_argument("not in the shop: " + name);
}

CatalogSet catalogues() {
    CatalogSet set;
    for (const Com& c : kComs) set.add(Cat::comp, comprecord(c.name, c.level, c.weight, c.price));
    for (const Md& m : kMds) set.add(Cat::md, mdrecord(m.name, m.level, m.attack, m.defence, m.price));
    for (const Armour& a : kArmours) set.add(Cat::armer, armerrecord(a.name, a.price, a.weight));
    for (const Engine& e : kEngines) {
        std::string field = e.name.size() == 8 ? "  " + e.name : e.name;
        set.add(Cat::engin, enginrecord(field, e.output, e.weight, e.price));
    }
    for (const Escape& e : kEscapes) set.add(Cat::esc, escrecord(e.name, e.escmod, e.weight, e.price));
    for (const Frame& f : kFrames) {
        set.add(Cat::mf, mfrecord(f.name, f.price, f.weight, f.defence, f.head, f.arm, f.torso, f.leg, f.level));
    }
    for (const Mover& m : kMovers) set.add(Cat::mover, moverrecord(m.name, m.move, m.attack, m.defence, m.weight, m.price));
    for (const Sensor& s : kSensors) set.add(Cat::sen, senrecord(s.name, s.attack, s.defence, s.weight, s.price));
    for (const Turbo& t : kTurbos) set.add(Cat::turbo, turborecord(t.name, t.efficiency, t.weight, t.price));
    return set;
}

// An AK's parts picked from the shop. A frame name may carry the "／ＭＣ"
// mark, which costs 200 Cr more than the catalogue frame.
struct Build {
    std::string frame, com, md, armour, engine, escape, mover, sensor, sensortag;
    std::array<int, 6> armourval;
    std::string turbo;  // empty: none fitted
};

AkParts parts(const Build& b) {
    AkParts p;
    const std::string mc = "／ＭＣ";
    bool variant = b.frame.size() > mc.size() && b.frame.compare(b.frame.size() - mc.size(), mc.size(), mc) == 0;
    const Frame& f = find(kFrames, variant ? b.frame.substr(0, b.frame.size() - mc.size()) : b.frame);
    p.frame = b.frame;
    p.frameprice = f.price + (variant ? 200 : 0), p.frameweight = f.weight, p.framedef = f.defence;
    p.framelevel = f.level, p.head = f.head, p.arm = f.arm, p.torso = f.torso, p.leg = f.leg;
    const Com& c = find(kComs, b.com);
    p.com = c.name, p.comlevel = c.level, p.comweight = c.weight, p.comprice = c.price;
    const Md& m = find(kMds, b.md);
    p.md = m.name, p.mdlevel = m.level, p.mdattack = m.attack, p.mddefence = m.defence, p.mdprice = m.price;
    const Armour& a = find(kArmours, b.armour);
    p.armourname = a.name, p.armourval = b.armourval, p.armourprice = a.price, p.armourweight = a.weight;
    const Engine& e = find(kEngines, b.engine);
    p.engine = e.name, p.engoutput = e.output, p.engweight = e.weight, p.engprice = e.price;
    const Escape& x = find(kEscapes, b.escape);
    p.escape = x.name, p.escmod = x.escmod, p.escweight = x.weight, p.escprice = x.price;
    const Mover& v = find(kMovers, b.mover);
    p.mover = v.name, p.movmove = v.move, p.movattack = v.attack, p.movdefence = v.defence;
    p.movweight = v.weight, p.movprice = v.price;
    const Sensor& s = find(kSensors, b.sensor);
    p.sensor = s.name, p.sensortag = b.sensortag, p.senattack = s.attack, p.sendefence = s.defence;
    p.senweight = s.weight, p.senprice = s.price;
    if (b.turbo.empty()) {
        p.turbo = "", p.turboeff = 0, p.turboweight = 0, p.turboprice = 0;
    } else {
        const Turbo& t = find(kTurbos, b.turbo);
        p.turbo = t.name, p.turboeff = t.efficiency, p.turboweight = t.weight, p.turboprice = t.price;
    }
    return p;
}

// ---- the weapon data ----

using Nine = std::array<int16_t, 9>;

std::vector<WeponRecord> weapons() {
    std::vector<WeponRecord> w;
    w.reserve(40);  // add() hands out references into it
    auto add = [&](std::string name, std::string label, std::string type, int16_t price, int16_t weight,
                   int16_t mat, int16_t use, int16_t usea, Nine hit, Nine power, int16_t destroy) -> WeponRecord& {
        w.push_back(weponrecord(std::move(name), std::move(label), std::move(type), price, weight, mat, use, usea, hit,
                                power, destroy));
        return w.back();
    };
    // Beam weapons
    add("ビームライフル", "BR", "射Ｂ", 1200, 60, 12, 2, 3, {70, 65, 60, 50, 40}, {40, 40, 38, 35, 30}, 6).explode = 3;
    add("ビームカノン", "BC", "射Ｂ重", 2800, 140, 6, 1, 2, {50, 55, 60, 60, 55, 50}, {80, 80, 78, 75, 70, 65}, 12)
        .explode = 8;
    add("ビームサーベル", "BS", "剣Ｂ切", 1400, 30, 4, 1, 1, {85}, {60}, 10).antibeam = 5;
    // Rail guns
    add("レールガン", "RG", "射Ｒ", 2200, 110, 6, 1, 1, {40, 50, 60, 65, 65, 60, 55}, {70, 70, 70, 68, 66, 64, 60}, 14);
    add("レールライフル", "RR", "射Ｒ精", 2600, 90, 6, 1, 1, {45, 55, 65, 70, 70, 65, 60, 55},
        {60, 60, 60, 58, 56, 54, 52, 50}, 12);
    // Guns
    add("マシンガン", "MG", "射Ｇ", 600, 40, 24, 4, 6, {75, 70, 60, 40}, {15, 14, 12, 10}, 3);
    add("ガトリングガン", "GG", "射Ｇ重", 1600, 90, 36, 6, 9, {70, 65, 55, 35}, {18, 17, 15, 12}, 4);
    add("ショットガン", "SG", "射Ｇ", 700, 45, 8, 2, 4, {80, 60, 30}, {30, 22, 12}, 5);
    add("スナイパーライフル", "SR", "射Ｇ精Ｐ", 1800, 70, 6, 1, 1, {20, 35, 50, 65, 75, 80, 70, 60, 50},
        {30, 32, 34, 36, 38, 40, 38, 36, 34}, 8);
    add("ハンドガン", "HG", "射Ｇ", 300, 15, 12, 3, 4, {80, 70, 50}, {12, 10, 8}, 2);
    // Missiles
    add("ミサイルポッド", "MP", "射Ｍ", 1500, 80, 8, 2, 4, {0, 50, 60, 65, 60, 55}, {0, 45, 45, 45, 45, 45}, 9).explode = 10;
    add("ミサイルランチャー", "ML", "射Ｍ重", 2400, 130, 4, 1, 2, {0, 0, 55, 65, 70, 70, 65},
        {0, 0, 70, 70, 70, 70, 70}, 13).explode = 12;
    add("マイクロミサイル", "MM", "射Ｍ", 1100, 50, 12, 4, 6, {0, 60, 65, 60, 50}, {0, 25, 25, 25, 25}, 5).explode = 6;
    // Shells and rockets
    add("バズーカ", "BZ", "射重", 1100, 80, 4, 1, 2, {60, 65, 60, 50}, {55, 55, 52, 50}, 11).explode = 5;
    add("ハイパーバズーカ", "HB", "射重", 2000, 120, 4, 1, 2, {55, 65, 65, 55, 45}, {75, 75, 72, 70, 65}, 15).explode = 9;
    add("グレネード", "GR", "投火", 500, 30, 2, 1, 1, {60, 55, 40}, {40, 36, 30}, 8);
    add("ナパーム", "NP", "投火熱", 900, 40, 2, 1, 1, {55, 50, 35}, {35, 35, 30}, 4).hitdown = 5;
    add("スモークディスチャージャー", "SD", "投煙", 400, 20, 2, 1, 1, {90, 80}, {0, 0}, 0);
    add("フレイムスロワー", "FT", "射火熱", 800, 60, 6, 2, 3, {80, 60}, {28, 20}, 3).sensordown = 2;
    add("チェーンマイン", "CM", "投粘縛", 700, 35, 1, 1, 1, {50, 40}, {30, 25}, 6).movedown = 2;
    // Close combat
    add("ロングソード", "LS", "剣切", 900, 50, 4, 1, 1, {90}, {55}, 9);
    add("ヒートナイフ", "HK", "切熱", 500, 15, 6, 1, 1, {95}, {30}, 4);
    add("ヒートロッド", "HR", "叩熱", 800, 40, 4, 1, 1, {90, 40}, {40, 20}, 7);
    add("ハンマー", "HM", "叩重", 1000, 90, 2, 1, 1, {80}, {90}, 16);
    add("スピア", "SP", "突", 600, 35, 4, 1, 1, {85, 50}, {45, 35}, 8);
    add("パイルバンカー", "PB", "突重", 1500, 100, 2, 1, 1, {75}, {110}, 18);
    add("スタンロッド", "ST", "叩電", 700, 30, 4, 1, 1, {90}, {20}, 3).comdown = 3;
    add("アンカークロー", "AC", "投縛", 600, 40, 2, 1, 1, {70, 60}, {20, 15}, 4).movedown = 3;
    // Shields: their hit rate received is what the shield rules add up
    WeponRecord& light = add("ライトシールド", "SL", "盾叩", 500, 40, 2, 1, 1, {60}, {10}, 2);
    light.behit = 15, light.armour = 20;
    WeponRecord& heavy = add("ヘビーシールド", "SH", "盾叩重", 900, 90, 2, 1, 1, {50}, {15}, 3);
    heavy.behit = 30, heavy.armour = 40;
    WeponRecord& beam = add("ビームシールド", "SB", "盾Ｂ叩", 1300, 30, 2, 1, 1, {55}, {12}, 2);
    beam.behit = 20, beam.armour = 25, beam.antibeam = 30;
    return w;
}

const WeponRecord& record(const std::vector<WeponRecord>& data, const std::string& name) {
    for (const WeponRecord& r : data) {
        std::string base = r.name;
        while (!base.empty() && base.back() == ' ') base.pop_back();
        if (base == name) return r;
    }
    throw std::invalid_argument("not in the weapon data: " + name);
}

// ---- the entrants ----

struct Arm {
    std::string weapon, suffix, mount;
    int usecount, target;
};

struct Entrant {
    std::string id, name, pilot, note, paren, note2;
    Build build;
    std::vector<Arm> arms;  // slots 1, 2, ... in order
    std::array<int, 6> flags{1, 1, 1, 1, 1, 1};
    int battles, wins, destroyed, escapes;
    int money, speed, mtl;
    std::string ver = "V2.1";
    std::function<void(AkFixture&)> edit = nullptr;  // a change the player made after the game wrote the file
    int logwins = -1;                      // the log's wins when they differ from the AK's
    std::string logname = "";              // the name as the log shows it, when the AK's is too long
};

constexpr int kLogAdd = 1000;  // Cr every entrant received after the logged games

struct Made {
    AkFixture ak;
    int32_t value;
    int16_t weight;
};

Made make(const Entrant& e, const std::vector<WeponRecord>& data) {
    AkParts p = parts(e.build);
    AkFixture ak;
    setparts(ak, p);
    clearweapons(ak);
    setequipflags(ak, e.flags);
    int32_t value = p.sumprice();
    int weight = p.sumweight();
    int slot = 1;
    for (const Arm& a : e.arms) {
        AkWeapon w = akweapon(record(data, a.weapon), a.suffix, a.mount);
        w.usecount = static_cast<int16_t>(a.usecount);
        setweapon(ak, slot, w);
        ak.set(329 + slot - 1, std::to_string(a.target));
        value += w.price;
        weight += w.weight;
        ++slot;
    }
    for (; slot <= 6; ++slot) ak.set(akweaponfield(slot) + 1, "").set(akweaponfield(slot) + 2, "");
    ak.set(field::value, std::to_string(value)).set(field::money, std::to_string(e.money));
    ak.set(field::name, e.name).set(field::id, e.id).set(field::weight, std::to_string(weight));
    ak.set(field::pilot, e.pilot).set(field::note, e.note).set(field::note2, e.note2);
    ak.set(field::parentext, e.build.md + "(" + e.paren + ")");
    ak.set(11, std::to_string(e.escapes)).set(12, std::to_string(e.wins));
    ak.set(13, std::to_string(e.battles)).set(14, std::to_string(e.destroyed));
    ak.set(342, std::to_string(e.speed)).set(344, "").set(field::ver, e.ver);
    ak.set(field::mtl, std::to_string(e.mtl));
    if (e.edit) e.edit(ak);
    return {ak, value, static_cast<int16_t>(weight)};
}

const std::array<int, 6> kArmourStd{20, 20, 20, 20, 20, 20};
const std::array<int, 6> kArmourLight{15, 15, 15, 15, 15, 15};
const std::array<int, 6> kArmourHeavy{25, 20, 20, 20, 20, 35};

Build standard() {
    return {"ガーディアン", "ＣＯＭ－３", "ＭＤ２", "複合装甲", "エンジン８", "脱出ポッド", "ホバー", "センサーＳ", "S1",
            kArmourStd, ""};
}

// The AK data files the players handed in. Four pass; each of the others
// shows one kind of finding.
std::vector<Entrant> entrants() {
    std::vector<Entrant> list;
    // Passing AKs
    list.push_back({"BLADE", "ブレイド", "ケイ", "初出場", "KAI", "チーム赤", standard(),
                    {{"ビームライフル", "", "右手", 8, 4}, {"ビームサーベル", "", "左手", 0, 1}},
                    {1, 1, 1, 1, 1, 1}, 12, 7, 5, 1, 3400, 32, 180});
    list.push_back({"FALCON", "ファルコン", "ミナ", "軽量高機動", "RAID", "チーム青",
                    {"スプリンター", "ＣＯＭ－２", "ＭＤ１", "軽量装甲", "エンジン６", "脱出ポッド", "ブースター",
                     "センサーＳ", "S1", kArmourLight, ""},
                    {{"マシンガン", "Ａ", "右手", 12, 3}, {"ヒートナイフ", "", "左手", 0, 1}},
                    {1, 1, 1, 1, 1, 1}, 8, 4, 3, 0, 5200, 41, 95});
    list.push_back({"LANCER", "ランサー", "ソウマ", "狙撃仕様", "SNIPER", "チーム赤",
                    {"スプリンター／ＭＣ", "ＣＯＭ－３", "ＭＤ３", "複合装甲", "ＧＴ９０", "射出座席", "ホバー",
                     "センサーＬ", "L2", kArmourStd, ""},
                    {{"スナイパーライフル", "Ｐ", "両手", 6, 6}, {"ライトシールド", "", "左腕", 0, 1}},
                    {1, 1, 1, 1, 1, 1}, 20, 11, 9, 2, 2100, 28, 260});
    list.push_back({"RAVEN", "レイヴン・アサルト", "アレクセイ", "重火力", "ASSAULT", "傭兵",
                    {"ブルワーク", "ＣＯＭ－２", "ＭＤ２", "軽量装甲", "エンジン８", "脱出ポッド", "ローラー",
                     "センサーＳ", "S1", kArmourLight, ""},
                    {{"ガトリングガン", "＋", "右腕", 10, 3}, {"バズーカ", "", "右肩", 4, 4},
                     {"ロングソード", "", "右手", 0, 1}},
                    {1, 1, 1, 1, 1, 1}, 31, 18, 14, 3, 900, 22, 410, "V2.1", nullptr, -1, "ﾚｲｳﾞﾝ･ｱｻﾙﾄ"});
    // A frame whose torso the player strengthened: the frame catalogue disagrees
    Entrant titan{"TITAN", "タイタン", "ゴウ", "改造機", "CUSTOM", "チーム黄", standard(),
                  {{"ハンマー", "", "右手", 0, 1}, {"マシンガン", "", "左手", 6, 3}},
                  {1, 1, 1, 1, 1, 1}, 15, 6, 4, 2, 4100, 26, 150};
    titan.edit = [](AkFixture& ak) { ak.set(27, "80"); };
    list.push_back(titan);
    // A beam rifle whose power at range 1 was raised: the weapon data disagrees
    Entrant viper{"VIPER", "ヴァイパー", "リオ", "速攻", "RAID", "チーム青", standard(),
                  {{"ビームライフル", "", "右手", 9, 4}, {"ヒートナイフ", "", "左手", 0, 1}},
                  {1, 1, 1, 1, 1, 1}, 9, 5, 4, 1, 3900, 35, 120};
    viper.edit = [](AkFixture& ak) { ak.set(akweaponfield(1) + 14, "45"); };
    list.push_back(viper);
    // A Gatling gun on the right shoulder of a frame that has no mount there
    list.push_back({"HORNET", "ホーネット", "ユイ", "肩武装", "HEAVY", "チーム黄", standard(),
                    {{"ショットガン", "", "右手", 5, 2}, {"ガトリングガン", "", "右肩", 10, 3}},
                    {1, 1, 1, 1, 0, 1}, 6, 2, 1, 1, 2600, 30, 70});
    // Every part the most expensive: the AK is worth more than the tournament allows
    list.push_back({"KAISER", "カイザー", "レン", "最高級", "ROYAL", "傭兵",
                    {"ブルワーク", "ＣＯＭ－４", "ＭＤ３", "重装甲", "ＧＴ９０", "射出座席", "ブースター",
                     "センサーＬ", "L2", kArmourHeavy, ""},
                    {{"ビームカノン", "", "両手", 5, 5}, {"パイルバンカー", "", "左腕", 0, 1},
                     {"ビームサーベル", "", "右腕", 0, 1}},
                    {1, 1, 1, 1, 1, 1}, 25, 13, 10, 2, 800, 24, 300});
    // Missiles, a banned weapon type
    list.push_back({"COBRA", "コブラ", "ジン", "支援型", "SUPPORT", "チーム緑", standard(),
                    {{"マシンガン", "", "右手", 8, 3}, {"ミサイルポッド", "", "右肩", 6, 4}},
                    {1, 1, 1, 1, 1, 1}, 14, 8, 6, 1, 3000, 31, 140});
    // A weapon the tournament bans by name
    list.push_back({"BARON", "バロン", "タクミ", "砲撃戦", "CANNON", "チーム緑", standard(),
                    {{"ハイパーバズーカ", "", "両手", 4, 4}, {"ハンドガン", "", "右腕", 12, 2}},
                    {1, 1, 1, 1, 1, 1}, 18, 9, 7, 2, 2500, 27, 200});
    // A rail gun as the first weapon fired, which the tournament forbids
    list.push_back({"ARROW", "アロー", "サラ", "一撃離脱", "STRIKE", "チーム青", standard(),
                    {{"レールガン", "", "両手", 5, 5}, {"ヒートナイフ", "", "左腕", 0, 1}},
                    {1, 1, 1, 1, 1, 1}, 7, 3, 2, 0, 4400, 38, 60});
    // Two shields whose hit rates received add up above the tournament's limit
    list.push_back({"AEGIS", "イージス", "マモル", "防御重視", "GUARD", "チーム赤", standard(),
                    {{"ビームライフル", "", "右手", 10, 4}, {"ライトシールド", "", "左手", 0, 1},
                     {"ヘビーシールド", "", "左腕", 0, 1}},
                    {1, 1, 1, 1, 1, 1}, 22, 12, 6, 1, 1800, 20, 230});
    // More wins than the game log shows
    Entrant ghost{"GHOST", "ゴースト", "カイト", "幽霊部隊", "STEALTH", "傭兵", standard(),
                  {{"ショットガン", "", "右手", 7, 2}, {"スタンロッド", "", "左手", 0, 1}},
                  {1, 1, 1, 1, 1, 1}, 16, 10, 8, 1, 3300, 36, 170};
    ghost.logwins = 8;
    list.push_back(ghost);
    // Built with the weapon data of the last season
    Entrant relic{"RELIC", "レリック", "ハク", "旧式", "CLASSIC", "チーム黄", standard(),
                  {{"バズーカ", "", "両手", 4, 4}, {"ロングソード", "", "右腕", 0, 1}},
                  {1, 1, 1, 1, 1, 1}, 40, 21, 15, 4, 2000, 25, 380};
    relic.ver = "V2.0";
    list.push_back(relic);
    // A reaction amplifier, which the tournament bans
    Build nitro = standard();
    nitro.turbo = "増幅器Ｔ１";
    list.push_back({"NITRO", "ナイトロ", "アキラ", "加速装置", "BOOST", "チーム緑", nitro,
                    {{"マシンガン", "", "右手", 9, 3}, {"ヒートロッド", "", "左手", 0, 2}},
                    {1, 1, 1, 1, 1, 1}, 11, 5, 3, 2, 3600, 45, 110});
    return list;
}

// The AKs sent by mail, in the order of their mails.
struct Sending {
    Entrant entrant;
    int form;  // header form 0-5
    std::string date;  // YY/MM/DD HH:MM
    std::string sender;
    bool returned;
};

std::vector<Sending> sendings() {
    Entrant javelin{"JAVELIN", "ジャベリン", "ナギ", "新規参戦", "LANCE", "チーム青", standard(),
                    {{"ビームライフル", "", "右手", 6, 4}, {"ロングソード", "", "左手", 0, 1}},
                    {1, 1, 1, 1, 1, 1}, 10, 6, 4, 1, 3500, 33, 160};
    // The same AK sent again three days later, the sword traded for a heat rod
    Entrant javelin2 = javelin;
    javelin2.arms[1] = {"ヒートロッド", "", "左手", 0, 2};
    javelin2.money = javelin.money + 100;
    Entrant griffon{"GRIFFON", "グリフォン", "ツバサ", "空戦型", "WING", "チーム赤",
                    {"スプリンター", "ＣＯＭ－２", "ＭＤ２", "軽量装甲", "エンジン６", "脱出ポッド", "ブースター",
                     "センサーＳ", "S1", kArmourLight, ""},
                    {{"マシンガン", "", "右手", 10, 3}, {"グレネード", "", "左手", 3, 2}},
                    {1, 1, 1, 1, 1, 1}, 13, 7, 5, 0, 4800, 40, 130};
    Entrant mirage{"MIRAGE", "ミラージュ", "ヒカル", "幻影", "PHANTOM", "傭兵", standard(),
                   {{"ビームライフル", "", "右手", 5, 4}, {"ビームサーベル", "", "左手", 0, 1}},
                   {1, 1, 1, 1, 1, 1}, 5, 2, 1, 0, 3900, 30, 40};
    // A veteran with more battles than the tournament allows
    Entrant zephyr{"ZEPHYR", "ゼファー", "カエデ", "古参兵", "VETERAN", "チーム緑", standard(),
                   {{"ビームライフル", "", "右手", 14, 4}, {"ロングソード", "", "左手", 0, 1}},
                   {1, 1, 1, 1, 1, 1}, 62, 38, 30, 5, 2700, 34, 450};
    Entrant saber{"SABER", "セイバー", "シン", "格闘戦", "BLADE", "チーム黄", standard(),
                  {{"ショットガン", "", "右手", 6, 2}, {"ビームサーベル", "", "左手", 0, 1}},
                  {1, 1, 1, 1, 1, 1}, 17, 9, 7, 2, 3100, 29, 210};
    return {{javelin, 0, "26/11/01 21:40", "ナギ  (PXA00107)", false},
            {griffon, 1, "26/11/02 09:15", "ツバサ", false},
            {mirage, 2, "26/11/02 13:05", "ヒカル", true},
            {zephyr, 3, "26/11/03 08:30", "カエデ", false},
            {javelin2, 4, "26/11/04 19:20", "ナギ  (PXA00107)", false},
            {saber, 5, "26/11/05 07:45", "シン", false}};
}

// The header lines of one mail in one of the six forms the mail readers
// write, each with its date at its own column.
std::string header(const Sending& s, int number) {
    const std::string& d = s.date;  // YY/MM/DD HH:MM
    std::string yy = d.substr(0, 2), mo = d.substr(3, 2), dd = d.substr(6, 2), time = d.substr(9, 5);
    std::string no = right(number, 4);
    std::string subject = s.returned ? "（返却）エントリー" : "エントリー";
    switch (s.form) {
        case 0:
            return pad("No." + no + "  件名: " + subject, 40) + d + "\n" + pad("差出人:", 10) + s.sender + "\n";
        case 1:
            return "mail " + d + " " + pad(s.sender, 16) + subject + "\n";
        case 2:
            return pad("MSG  " + d + "  " + subject, 40) + s.sender + (s.returned ? "  返却" : "") + "\n";
        case 3:
            return pad("Date:  " + yy + "-" + mo + "-" + dd + " " + time + ":12  From:", 35) + s.sender + "\n" +
                   "Subject: " + subject + "\n";
        case 4:
            return "Time: " + d + " : #" + no + "\n" + "From: " + s.sender + "\n";
        default:
            return pad("受信日時", 25) + d + ":30\n" + "件名    : " + subject + "\n" + pad("差出人", 13) + s.sender +
                   "\n";
    }
}

std::string mailfile(const std::vector<WeponRecord>& data) {
    std::string text = "==== 受信メール（大会エントリー用フォルダ） ====\n\n";
    int number = 1;
    for (const Sending& s : sendings()) {
        text += header(s, number++);
        text += "\n";
        text += s.returned ? "このメールは差出人に返却されました。\n\n" : "エントリーをお願いします。\n\n";
        text += mailak(make(s.entrant, data).ak);
        text += "\n";
    }
    return crlf(text);
}

// ---- the game log: a ranking line per AK, a money line per pilot ----

struct LogRow {
    std::string name, pilot, frame;
    int battles, wins, destroyed, escapes;
    long money;
    int mtl;
};

LogRow logrow(const Entrant& e, const Made& m) {
    std::string frame = e.build.frame.substr(0, std::min<std::size_t>(e.build.frame.size(), 16));
    return {e.logname.empty() ? e.name : e.logname, e.pilot, frame, e.battles, e.logwins >= 0 ? e.logwins : e.wins,
            e.destroyed, e.escapes, static_cast<long>(m.value) + e.money - kLogAdd, e.mtl + 20};
}

std::string gamelog(const std::vector<LogRow>& rows) {
    std::string text = "ケルソーン公式戦 第１２期 結果ログ\n\n【ランキング】\n";
    text += "| No|" + pad("機体名", 14) + "|" + pad("ドーラー", 16) + "|" + pad("フレーム", 16) + "|" +
            pad("場 勝 破脱", 10) + "|" + pad("Ｃｒ", 5) + "|\n";
    int rank = 1;
    for (const LogRow& r : rows) {
        text += "|" + right(rank++, 3) + "|" + pad(r.name, 14) + "|" + pad(r.pilot, 16) + "|" + pad(r.frame, 16) +
                "|" + right(r.battles, 3) + right(r.wins, 3) + right(r.destroyed, 2) + right(r.escapes, 2) + "|" +
                right(r.money, 5) + "|\n";
    }
    text += "\n【Ｃｒ＆ＭＴＬ変動】\n";
    text += " |" + pad("ドーラー", 18) + "|" + pad(" 前期Cr", 10) + "|" + pad("  変動   所持金", 15) + "|" +
            pad("  ＭＴＬ変動", 17) + pad("ＭＴＬ", 6) + "    |\n";
    for (const LogRow& r : rows) {
        long before = r.money - 500;
        text += " |" + pad(r.pilot, 18) + "|" + right(before, 10) + "|" + right(500, 9) + " " + right(r.money, 5) +
                "|" + right(20, 17) + right(r.mtl, 6) + "    |\n";
    }
    return crlf(text);
}

// ---- the check definition file ----

std::string deffile() {
    // No empty line and no line of a comment alone: either would ban an
    // empty name, and so every AK with an empty weapon slot.
    return crlf(
        "WEPON DATA         ; 武装データのディリクトリ\n"
        "MAX 20000          ; 機体価値上限\n"
        "MIN 8000           ; 機体価値下限\n"
        "WEIGHTMIN 500      ; 機体重量下限\n"
        "WEIGHTMAX 1500     ; 機体重量上限\n"
        "EXPMIN 1           ; 戦歴１戦以上\n"
        "EXPMAX 50          ; 戦歴５０戦まで\n"
        "WINMAX 40          ; 勝数４０まで\n"
        "SPDMIN 10          ; 反応速度下限\n"
        "SPDMAX 50          ; 反応速度上限\n"
        "USEMAX 30          ; 武器の使用回数上限\n"
        "GRDMAX 40          ; 盾防御率の合計上限\n"
        "RANGE 6            ; 射程６まで\n"
        "TURBO              ; 反応増幅装置禁止\n"
        "LOG GAME.LOG 1000  ; 公式戦ログ、参加賞 1000Cr\n"
        "Ｍ                 ; ミサイル禁止\n"
        "+射 剣 叩          ; 第一武装は射撃・剣・打撃\n"
        "-Ｒ                ; 第一武装にレールガン禁止\n"
        "ハイパーバズーカ   ; 使用禁止武器\n");
}

}  // namespace

// One line per sending, "date|sender|returned" (Shift-JIS), and the AK of
// each as NN.DAT, as it stands in the mail.
void writesendings(const std::string& dir) {
    std::filesystem::create_directories(dir);
    std::vector<WeponRecord> data = weapons();
    std::string list;
    int number = 1;
    for (const Sending& s : sendings()) {
        list += s.date + "|" + s.sender + "|" + (s.returned ? "1" : "0") + "\n";
        char name[16];
        std::snprintf(name, sizeof name, "/%02d.DAT", number++);
        writebytes(dir + name, mailak(make(s.entrant, data).ak));
    }
    writebytes(dir + "/sendings.txt", list);
}

int main(int argc, char** argv) {
    const bool sendingsonly = argc == 3 && std::string(argv[1]) == "--sendings";
    if (argc != 2 && !sendingsonly) {
        std::cerr << "usage: gensamples DIR | gensamples --sendings DIR\n";
        return 2;
    }
    try {
        if (sendingsonly) {
            writesendings(argv[2]);
            return 0;
        }
        const std::string dir = argv[1];
        std::filesystem::create_directories(dir + "/DATA");
        catalogues().write(dir + "/DATA", true);
        std::vector<WeponRecord> data = weapons();
        writebytes(dir + "/DATA/WEPON.DAT", weponfile(data));
        writebytes(dir + "/DATA/WVER.$$$", wverfile("V2.1"));
        writebytes(dir + "/CUP.DEF", deffile());

        std::vector<LogRow> rows;
        for (const Entrant& e : entrants()) {
            Made m = make(e, data);
            writebytes(dir + "/" + e.id + ".DAT", crlf(mailak(m.ak)));
            rows.push_back(logrow(e, m));
        }
        std::map<std::string, bool> logged;
        for (const Sending& s : sendings()) {
            if (logged[s.entrant.id]) continue;  // a repeat plays under the figures it was logged with
            logged[s.entrant.id] = true;
            rows.push_back(logrow(s.entrant, make(s.entrant, data)));
        }
        writebytes(dir + "/MAIL.TXT", mailfile(data));
        writebytes(dir + "/GAME.LOG", gamelog(rows));
    } catch (const std::exception& e) {
        std::cerr << "gensamples: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
