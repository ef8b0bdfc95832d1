/*
 * Runs a timed wave of enemies and then hands over to a boss fight. A collider whose root is
 * tagged Player starts the countdown; Tick then shows the time, lowers it and spawns enemies at
 * shrinking intervals. Once the time is used up, Tick launches the StartBossfight routine, which
 * disables the component at its end. The flags isReady and alreadyStarted keep the two stages from
 * starting twice.
 */
#include "story/MushroomGame.h"

#include <cmath>
#include <cstdio>

#include "audio/MusicManager.h"
#include "enemies/MushroomHunter.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"

void MushroomGame::Reflect(Reflector<MushroomGame>& r) {
    r.Field("enemies", &MushroomGame::enemies)
        .Field("spawnPoints", &MushroomGame::spawnPoints)
        .Field("timerText", &MushroomGame::timerText)
        .Field("player", &MushroomGame::player)
        .Field("mushroomAnimator", &MushroomGame::mushroomAnimator)
        .Field("fenceAnimator", &MushroomGame::fenceAnimator)
        .Field("boss", &MushroomGame::boss)
        .Field("bossHP", &MushroomGame::bossHP)
        .Field("posBeforeBossfight", &MushroomGame::posBeforeBossfight)
        .Field("bossSpawnPos", &MushroomGame::bossSpawnPos)
        .Field("startGameTime", &MushroomGame::startGameTime)
        .Field("startTimeBetweenSpawn", &MushroomGame::startTimeBetweenSpawn)
        .Field("decreaseTime", &MushroomGame::decreaseTime)
        .Field("minTime", &MushroomGame::minTime)
        .Method("StartBossfight", &MushroomGame::StartBossfight);
}

void MushroomGame::OnVolumeEnter(Collider& other) {
    if (isReady || !other.GetObject().Root().CompareTag("Player")) return;
    StartGame();
}

void MushroomGame::StartGame() {
    gameTime = startGameTime;
    if (timerText) timerText->GetObject().SetActive(true);
    isReady = true;
    if (SphereCollider* trigger = GetComponent<SphereCollider>()) trigger->SetEnabled(false);
    Log::Info("MushroomGame: the arena game starts");
    if (MusicManager* music = FindObjectOfType<MusicManager>()) music->EnableMusic(1);
}

void MushroomGame::Tick() {
    if (!isReady) return;
    if (gameTime > 0) {
        // For example, 95.4 gives 1 minute and a remainder of 35.4, floored to 35, so the label
        // reads "01:35".
        const int minutes = static_cast<int>(std::floor(gameTime / 60));
        const int seconds = static_cast<int>(std::floor(std::fmod(gameTime, 60.0f)));
        char label[32];
        std::snprintf(label, sizeof label, "%02d:%02d", minutes, seconds);
        if (timerText) timerText->SetText(label);
        // Subtracted after the label is written, so the text never shows a negative time.
        gameTime -= Time::DeltaTime();
        // The timer begins at 0, so the first enemy comes on the first tick of the game.
        if (timeBetweenSpawn <= 0)
            SpawnEnemy();
        else
            timeBetweenSpawn -= Time::DeltaTime();
    } else if (!alreadyStarted) {
        // Set before the routine runs, because the time stays used up and this branch would be
        // reached again on each tick during the routine's waits.
        alreadyStarted = true;
        StartRoutine(StartBossfight());
    }
}

void MushroomGame::SpawnEnemy() {
    if (enemies.empty() || spawnPoints.empty()) return;
    const int e = Random::Range(0, static_cast<int>(enemies.size()));
    const int p = Random::Range(0, static_cast<int>(spawnPoints.size()));
    const TemplateRef& what = enemies[static_cast<size_t>(e)];
    const Ref<Transform>& where = spawnPoints[static_cast<size_t>(p)];
    // An empty slot spawns nothing and leaves the timer at or below zero, so the next tick draws
    // again.
    if (!what || !where) return;
    Clone(what, where->Position(), glm::quat(1, 0, 0, 0));
    // The current interval is taken before it shrinks. Starting from 3 with a step of 0.5 and a
    // minimum of 1, the gaps are 3, 2.5, 2, 1.5, 1 and then stay at 1.
    timeBetweenSpawn = startTimeBetweenSpawn;
    if (startTimeBetweenSpawn > minTime) startTimeBetweenSpawn -= decreaseTime;
}

Routine MushroomGame::StartBossfight() {
    Log::Info("MushroomGame: time is up");
    for (MushroomHunter* hunter : FindObjectsOfType<MushroomHunter>()) {
        // A hunter with 1000 health or less ends at zero or below and is destroyed; one with more
        // would live on with the remainder.
        hunter->health -= 1000;
        if (hunter->health <= 0) hunter->DestroyEnemy();
    }
    if (timerText) timerText->GetObject().SetActive(false);
    if (mushroomAnimator) mushroomAnimator->SetBool("gameOver", true);
    co_await Wait(2);
    if (player && posBeforeBossfight) {
        player->GetTransform().SetPosition(posBeforeBossfight->Position());
        player->GetTransform().SetRotation(posBeforeBossfight->Rotation());
    }
    // The player component stays disabled through the next two waits, 2 and 4, until the boss has
    // been cloned.
    if (player) player->SetEnabled(false);
    co_await Wait(2);
    if (fenceAnimator) fenceAnimator->SetBool("bossfightStarted", true);
    co_await Wait(4);
    if (bossHP) bossHP->SetActive(true);
    if (boss && bossSpawnPos) Clone(boss, bossSpawnPos->Position(), glm::quat(1, 0, 0, 0));
    if (player) player->SetEnabled(true);
    Log::Info("MushroomGame: the boss fight starts");
    SetEnabled(false);
}
