// The in-memory AK record: one AK data file as the checks see it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tavro {

// Texts hold what their fixed fields hold (a 32-byte field at most 31 bytes);
// the reader cuts them. Numbers are the low 16 bits of what the file states,
// 32 bits for value, money and mtl.
struct WeaponSlot {
    std::string name;   // empty when the slot holds no weapon
    std::string mount;  // 右手, 左手, 両手, 右腕, 左腕, 右肩, 左肩
    std::string type;   // full-width type letters
    int16_t matkaisu = 0;
    int16_t useshell = 0;
    std::array<int16_t, 9> hitrate{};
    std::array<int16_t, 9> power{};
    int16_t destroy = 0;
    int16_t hitdown = 0;
    int16_t evadedown = 0;
    int16_t movedown = 0;
    int16_t armour = 0;
    int16_t explode = 0;
    int16_t behit = 0;
    int16_t antibeam = 0;
    int16_t weight = 0;
    int16_t price = 0;
    std::array<int16_t, 2> wspare{};
    int16_t comdown = 0;
    int16_t sensordown = 0;
    int16_t usecount = 0;
    int16_t target = 0;
};

struct AkData {
    int32_t value = 0;
    int32_t money = 0;
    std::string name;
    std::string id;  // at most 16 bytes from the file
    int16_t weight = 0;
    std::string pilot;
    int16_t pilotextra = 0;
    std::string note;
    std::array<int16_t, 2> recspare{};
    int16_t escapes = 0;
    int16_t wins = 0;
    int16_t battles = 0;
    int16_t destroyed = 0;
    std::string frame;
    int16_t framedef = 0;
    int16_t framelevel = 0;
    int16_t frameweight = 0;
    int16_t frameprice = 0;
    std::array<int16_t, 6> durability{};  // head, arm, arm, leg, leg, torso
    std::array<int16_t, 6> framespare{};
    std::string com;
    int16_t comlevel = 0;
    int16_t comprice = 0;
    int16_t comweight = 0;
    std::string parentext;  // at most 8 bytes
    std::string md;
    int16_t mdlevel = 0;
    int16_t mdattack = 0;
    int16_t mddefence = 0;
    int16_t mdprice = 0;
    std::string engine;
    int16_t engweight = 0;
    int16_t engprice = 0;
    int16_t engoutput = 0;
    std::string armourname;
    std::array<int16_t, 6> armourval{};
    int16_t armourprice = 0;
    int16_t armourweight = 0;
    std::string sensor;
    int16_t senprice = 0;
    int16_t senweight = 0;
    int16_t senattack = 0;
    int16_t sendefence = 0;
    std::string sensortag;  // at most 7 bytes
    std::string mover;
    int16_t movmove = 0;
    int16_t movattack = 0;
    int16_t movdefence = 0;
    int16_t movweight = 0;
    int16_t movprice = 0;
    std::string escape;
    int16_t escmod = 0;
    int16_t escweight = 0;
    int16_t escprice = 0;
    std::array<WeaponSlot, 10> w{};  // w[0..5]: the six weapons; w[6..9]: three numbers each
    std::array<int16_t, 9> equipflag{};  // right/left hand, right/left arm, right/left shoulder, 3 unused
    std::string turbo;
    int16_t turboeff = 0;
    int16_t turboweight = 0;
    int16_t turboprice = 0;
    int16_t turbospare = 0;
    std::string note2;
    int16_t speed = 0;
    int16_t speedspare = 0;
    std::string note3;  // at most 15 bytes
    std::string ver;    // at most 15 bytes
    int32_t mtl = 0;
    int16_t lastspare = 0;
};

}  // namespace tavro
