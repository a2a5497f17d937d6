/*
 * Tests a cache that maps string keys to textures and drops the least recently used entry when it
 * is full. Get and Put both count as use, and the tests build their eviction orders on that.
 * Eviction destroys the picture while replacement under the same key does not, which engine
 * handles reveal after a frame has run.
 */
#include <gtest/gtest.h>

#include "app/LruCache.h"
#include "platform/engine/Asset.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ref;
using engine::Texture2D;

class LruCacheTest : public testsupport::EngineTest {
protected:
    static Texture2D& Picture(const char* name) {
        Texture2D& t = engine::Asset::Create<Texture2D>(1, 1, std::vector<std::uint8_t>{0, 0, 0, 255});
        t.SetName(name);
        return t;
    }
};

TEST_F(LruCacheTest, AKeyNeverPutIsAbsentAndLogsNothing) {
    LruCache cache(2);
    EXPECT_FALSE(cache.Get("https://cdn.example/a.png"));
    EXPECT_TRUE(log->entries().empty());
}

TEST_F(LruCacheTest, TheLeastRecentlyUsedIsEvictedAndItsPictureDestroyed) {
    LruCache cache(2);
    Texture2D& a = Picture("a");
    Texture2D& b = Picture("b");
    Texture2D& c = Picture("c");
    Ref<Texture2D> heldB(&b);  // someone still displaying b

    cache.Put("a", &a);
    cache.Put("b", &b);
    // This lookup decides the outcome: after the two Puts a is the oldest, and reading it moves b
    // into that place.
    EXPECT_TRUE(cache.Get("a").Is(&a));
    EXPECT_TRUE(log->Has(engine::LogLevel::Info, "LruCache.Get - key a found"));
    cache.Put("c", &c);  // b is now the least recently used

    EXPECT_EQ(cache.Count(), 2);
    EXPECT_FALSE(cache.Get("b"));
    EXPECT_TRUE(cache.Get("a").Is(&a));
    EXPECT_TRUE(cache.Get("c").Is(&c));
    // At this point destruction is only requested, so b can still be queried; after the next frame
    // only the handle is examined.
    EXPECT_TRUE(b.IsDestroyRequested());
    RunFrames(1);
    EXPECT_FALSE(heldB) << "every holder of an evicted picture sees it gone";
    EXPECT_TRUE(cache.Get("a"));
    EXPECT_TRUE(cache.Get("c"));
}

TEST_F(LruCacheTest, PuttingAKnownKeyReplacesThePictureWithoutDestroyingTheOld) {
    LruCache cache(2);
    Texture2D& old = Picture("old");
    Texture2D& fresh = Picture("fresh");
    Texture2D& other = Picture("other");
    cache.Put("k", &old);
    cache.Put("other", &other);
    cache.Put("k", &fresh);  // k is the most recently used again

    // Replacing does not take up a second place, so the cache is exactly full and the next new key
    // forces an eviction.
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_TRUE(cache.Get("k").Is(&fresh));
    cache.Put("third", &Picture("third"));  // evicts "other", not "k"
    RunFrames(1);
    EXPECT_TRUE(Ref<Texture2D>(&old)) << "the replaced picture goes back to whoever holds it";
    EXPECT_TRUE(cache.Get("k"));
    EXPECT_FALSE(cache.Get("other"));
}

TEST_F(LruCacheTest, ACapacityBelowOneKeepsTheLastPicture) {
    LruCache cache(0);
    cache.Put("a", &Picture("a"));
    // A capacity of 0 still leaves room for one entry: b pushes a out but is itself kept, so a
    // picture just put in can be fetched.
    cache.Put("b", &Picture("b"));
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_TRUE(cache.Get("b"));
}

}  // namespace
