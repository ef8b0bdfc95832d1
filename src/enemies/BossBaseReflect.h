/*
 * Registers the members common to the bosses on the reflector of whichever derived class calls it.
 * As a template defined in a header, it has to be included by a source that calls it, as Boss.cpp
 * does.
 */
#pragma once

#include "enemies/BossBase.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Reflector.h"

template <class T>
void BossBase::ReflectShared(Reflector<T>& r) {
    /* Running state such as health and the range flags is not registered, and damage is left to
       the derived class. The method names ResetAttack and DestroyEnemy match the strings BossBase
       passes to CallLater, so keep the two in step. */
    r.Field("whatIsGround", &BossBase::whatIsGround)
        .Field("whatIsPlayer", &BossBase::whatIsPlayer)
        .Field("walkPointRange", &BossBase::walkPointRange)
        .Field("timeBetweenAttacks", &BossBase::timeBetweenAttacks)
        .Field("sightRange", &BossBase::sightRange)
        .Field("attackRange", &BossBase::attackRange)
        .Field("startHealth", &BossBase::startHealth)
        .Field("stick", &BossBase::stick)
        .Field("preLightning", &BossBase::preLightning)
        .Field("lightning", &BossBase::lightning)
        .Field("attackPosNormal", &BossBase::attackPosNormal)
        .Field("attackPosDown", &BossBase::attackPosDown)
        .Field("magicSound", &BossBase::magicSound)
        .Field("deathEffect", &BossBase::deathEffect)
        .Field("finalMushroom", &BossBase::finalMushroom)
        .Method("TakeDamage", &BossBase::TakeDamage)
        .Method("ResetAttack", &BossBase::ResetAttack)
        .Method("DestroyEnemy", &BossBase::DestroyEnemy);
}
