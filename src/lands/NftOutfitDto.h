#pragma once

// One outfit NFT of the wallet. So far only that it is held: its pieces,
// cell background and picture come with reading the wallet's NFTs.
struct NftOutfitDto {};
