#ifndef BASE_DETECTION_ENGINE_LIST_H
#define BASE_DETECTION_ENGINE_LIST_H

// The engine tags in registry order, the one place that order is kept:
// SCUMM first, then the others by tag, a digit before any letter (CGE,
// CGE2, CHEWY). Expand with a macro taking one tag:
//   #define X(TAG) ...
//   DETECTION_ENGINE_LIST(X)

#define DETECTION_ENGINE_LIST(X) \
	X(SCUMM) \
	X(ACCESS) \
	X(ADL) \
	X(AGI) \
	X(AGOS) \
	X(AGS) \
	X(ASYLUM) \
	X(AVALANCHE) \
	X(BBVS) \
	X(BLADERUNNER) \
	X(BURIED) \
	X(CGE) \
	X(CGE2) \
	X(CHEWY) \
	X(CINE) \
	X(COMPOSER) \
	X(CRUISE) \
	X(CRYO) \
	X(CRYOMNI3D) \
	X(DIRECTOR) \
	X(DM) \
	X(DRACI) \
	X(DRAGONS) \
	X(DRASCULA) \
	X(DREAMWEB) \
	X(GLK) \
	X(GNAP) \
	X(GOB) \
	X(GRIFFON) \
	X(GRIM) \
	X(GROOVIE) \
	X(HADESCH) \
	X(HDB) \
	X(HOPKINS) \
	X(HUGO) \
	X(ICB) \
	X(ILLUSIONS) \
	X(KINGDOM) \
	X(KYRA) \
	X(LAB) \
	X(LASTEXPRESS) \
	X(LILLIPUT) \
	X(LURE) \
	X(MACVENTURE) \
	X(MADE) \
	X(MADS) \
	X(MOHAWK) \
	X(MORTEVIELLE) \
	X(MUTATIONOFJB) \
	X(MYST3) \
	X(NANCY) \
	X(NEVERHOOD) \
	X(NGI) \
	X(PARALLACTION) \
	X(PEGASUS) \
	X(PETKA) \
	X(PINK) \
	X(PLUMBERS) \
	X(PRINCE) \
	X(PRIVATE) \
	X(QUEEN) \
	X(SAGA) \
	X(SAGA2) \
	X(SCI) \
	X(SHERLOCK) \
	X(SKY) \
	X(SLUDGE) \
	X(STARK) \
	X(STARTREK) \
	X(SUPERNOVA) \
	X(SWORD1) \
	X(SWORD2) \
	X(SWORD25) \
	X(TEENAGENT) \
	X(TESTBED) \
	X(TINSEL) \
	X(TITANIC) \
	X(TOLTECS) \
	X(TONY) \
	X(TOON) \
	X(TOUCHE) \
	X(TRECISION) \
	X(TSAGE) \
	X(TUCKER) \
	X(TWINE) \
	X(ULTIMA) \
	X(VOYEUR) \
	X(WAGE) \
	X(WINTERMUTE) \
	X(XEEN) \
	X(ZVISION)

#endif
